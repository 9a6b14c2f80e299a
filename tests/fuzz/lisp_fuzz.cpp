// The host's LISP: reader, printer, completeness check and evaluator, and the module's
// quoting of outside text. Every form printed reads back to the same print, quoted text
// reads back as that one string, completeness agrees with the reader, and any
// evaluation ends in a value or the host's error line.
#include "core/lispquote.h"
#include "host/lisp/lisp.h"
#include "tests/fuzz/fuzzsupport.h"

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

void CheckEvaluation(const std::wstring& text)
{
    int steps = 0;
    Interpreter lisp(FullHost(text, steps));
    lisp.hooks().command = [&lisp](const List&) { lisp.call(L"C:GO", {}); };  // re-entry
    const Result result = lisp.evaluate(text);
    ZK_REQUIRE(result.ok() || result.error.starts_with(err::kPrefix));
    toString(result.value);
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
