// Files the module rewrites while other hosts on the same installation may read them.
// A target that cannot be opened for writing (read-only, or denied to this user) is left
// as it is, attribute and all: the swap would replace it where Windows refuses to. A
// caller that means to overwrite a read-only file makes it writable first.
#pragma once

#include <string>

// Makes `target` a copy of `source` so that a reader in another process sees the
// old or the new file whole, never half of it: the copy is written beside the
// target and swapped in. An equal target is left as it is. True when the target
// holds the source's bytes afterwards.
bool ReplaceFileWith(const std::wstring& source, const std::wstring& target);

// Makes `target` hold `bytes` the same way: written beside it and swapped in, so a
// failed write (full disk, a crash) leaves the old file whole. True when it does.
bool WriteFileReplacing(const std::wstring& target, const std::string& bytes);
