// The host's LISP: reader, printer, completeness check and evaluator, and the module's
// quoting of outside text. Every form printed reads back to the same print, quoted text
// reads back as that one string, completeness agrees with the reader, and any
// evaluation ends in a value or the host's error line.
#include "core/lispquote.h"
#include "host/lisp/lisp.h"
#include "tests/fuzz/fuzzsupport.h"

#include <sanitizer/allocator_interface.h>

#include <cstdlib>
#include <new>

// A few characters of (strcat a a a ...) ask for more memory than there is. While an
// evaluation runs, allocation fails beyond kEvaluationMemory, as on a full machine (the
// sanitizer would end the run instead of failing it), and the evaluator must answer
// with its error line.
namespace {
constexpr size_t kEvaluationMemory = size_t{64} << 20;
thread_local size_t t_allocationLimit = 0;  // 0: no limit

void* Allocate(std::size_t size) noexcept
{
    if (t_allocationLimit && __sanitizer_get_current_allocated_bytes() + size > t_allocationLimit)
        return nullptr;
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

using namespace zklisp;

void CheckPrintReadsBack(const Value& form)
{
    const std::wstring printed = toString(form);
    const ReadResult again = readAll(printed);
    ZK_REQUIRE(again.error.empty());
    ZK_REQUIRE(again.forms.size() == 1);
    ZK_REQUIRE(toString(again.forms[0]) == printed);
}

void CheckQuoting(const std::wstring& text)
{
    const ReadResult read = readAll(LispString(text));
    ZK_REQUIRE(read.error.empty());
    ZK_REQUIRE(read.forms.size() == 1);
    ZK_REQUIRE(read.forms[0].type() == Type::Str && read.forms[0].text() == text);
}

// The hooks of a host that offers everything: one external function, files that load
// the text itself, and a user who cancels a runaway program.
Hooks FullHost(const std::wstring& text, int& steps)
{
    Hooks hooks;
    hooks.isExternal = [](const std::wstring& name) { return name == L"QXHELP"; };
    hooks.callExternal = [](const std::wstring&, const List& args) -> Result {
        return {args.empty() ? Value::nil() : args[0], {}};
    };
    hooks.readFile = [text](const std::wstring& path) -> std::optional<std::wstring> {
        return path == L"x" ? std::optional(text) : std::nullopt;
    };
    hooks.arxLoad = [](const std::wstring&) { return true; };
    hooks.menuGroup = [](const std::wstring& group) { return std::optional(group); };
    hooks.startApp = [](const std::wstring&, const std::wstring&) { return 1; };
    hooks.cancelled = [&steps] { return ++steps > 2000; };
    return hooks;
}

// Whatever the evaluation ended in, the drawing's LISP works on.
void CheckEvaluation(const std::wstring& text)
{
    int steps = 0;
    Interpreter lisp(FullHost(text, steps));
    lisp.hooks().command = [&lisp](const List&) { lisp.call(L"C:GO", {}); };  // re-entry
    t_allocationLimit = __sanitizer_get_current_allocated_bytes() + kEvaluationMemory;
    const Result result = lisp.evaluate(text);
    t_allocationLimit = 0;
    ZK_REQUIRE(result.ok() || result.error.starts_with(err::kPrefix));
    toString(result.value);

    steps = 0;
    const Result next = lisp.evaluate(L"(setq zz 3)");  // special forms cannot be redefined
    ZK_REQUIRE(next.ok() && next.value.type() == Type::Int && next.value.asInt() == 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zkfuzz::WideText(data, size);
    CheckQuoting(text);

    const ReadResult read = readAll(text);
    for (const Value& form : read.forms)
        CheckPrintReadsBack(form);
    // An open block comment keeps typed text incomplete although it reads.
    if (read.error.empty() && !read.forms.empty() && text.find(L";|") == std::wstring::npos)
        ZK_REQUIRE(isComplete(text));
    // A string left open waits for more typed text.
    if (read.error == err::malformedString())
        ZK_REQUIRE(!isComplete(text));

    CheckEvaluation(text);
    return 0;
}
