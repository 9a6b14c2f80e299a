#include "core/lispfuncs.h"

#include <memory>

#include "core/resources.h"
#include "platform/host/arxhost.h"
#include "tools/help.h"

namespace {

struct LispFunctionRow {
    const wchar_t* name;
    int (*handler)(resbuf* args);
};

// (qxhelp "file.chm::/topic.htm"): opens a compiled-help topic. Without a text
// argument there is nothing to open.
int QxHelp(resbuf* args)
{
    if (args && args->restype == RTSTR && args->resval.rstring)
        OpenCompiledHelp(args->resval.rstring);
    return 1;
}

// (qxhelpex): kept for callers that still use it; does nothing.
int QxHelpEx(resbuf*)
{
    return 1;
}

constexpr LispFunctionRow kLispFunctions[] = {
    {L"qxhelp", &QxHelp},
    {L"qxhelpex", &QxHelpEx},
};
constexpr int kLispFunctionCount = static_cast<int>(sizeof(kLispFunctions) / sizeof(kLispFunctions[0]));

}  // namespace

void DefineLispFunctions()
{
    for (int code = 0; code < kLispFunctionCount; ++code)
        acedDefun(kLispFunctions[code].name, code);
}

void UndefineLispFunctions()
{
    // Each drawing keeps its own definitions: each is made current in turn, unactivated.
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* current = manager->curDocument();
    std::unique_ptr<AcApDocumentIterator> drawings(manager->newAcApDocumentIterator());
    for (; drawings && !drawings->done(); drawings->step()) {
        manager->setCurDocument(drawings->document());
        for (int code = 0; code < kLispFunctionCount; ++code)
            acedUndef(kLispFunctions[code].name, code);
    }
    if (current)
        manager->setCurDocument(current);
}

int InvokeLispFunction()
{
    const int code = acedGetFunCode();
    if (code < 0 || code >= kLispFunctionCount) {
        acdbFail(ModuleString(IDS_NONEXISTENT_FUNCTION).c_str());
        return RTERROR;
    }
    resbuf* args = acedGetArgs();
    const int result = kLispFunctions[code].handler(args);
    acutRelRb(args);
    return result;
}
