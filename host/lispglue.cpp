// LISP: functions defined by modules, result buffers, symbols, and the evaluator's
// hooks into the host (command, load, arxload, menugroup, startapp, princ, C: commands).
#include "host/internal.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace zkhost {

namespace {

// Builds a new chain with one node per node of rb, in order, appending through a tail pointer;
// string nodes get their own buffers, so the copy and the original can be released apart, while
// other values are copied as they are. A null rb gives null, and a null string becomes an empty
// one.
resbuf* CopyList(const resbuf* rb)
{
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (; rb; rb = rb->rbnext) {
        resbuf* copy = acutNewRb(rb->restype);
        copy->resval = rb->resval;
        if (rb->restype == RTSTR) copy->resval.rstring = acutNewString(rb->resval.rstring ? rb->resval.rstring : L"");
        *tail = copy;
        tail = &copy->rbnext;
    }
    return head;
}

// Appends the node or nodes for v at tail and leaves tail at the last node's rbnext, so successive
// calls build one chain.
void AppendValue(resbuf**& tail, const zklisp::Value& v)
{
    auto add = [&](int type) {
        resbuf* rb = acutNewRb(type);
        *tail = rb;
        tail = &rb->rbnext;
        return rb;
    };
    switch (v.type()) {
    case zklisp::Type::Nil: add(RTNIL); break;
    case zklisp::Type::True: add(RTT); break;
    case zklisp::Type::Int:
        // Integers that fit 16 bits go as RTSHORT and others as RTLONG: 100 is RTSHORT, 40000 is
        // RTLONG.
        if (v.asInt() >= -32768 && v.asInt() <= 32767) add(RTSHORT)->resval.rint = static_cast<short>(v.asInt());
        else add(RTLONG)->resval.rlong = v.asInt();
        break;
    case zklisp::Type::Real: add(RTREAL)->resval.rreal = v.asReal(); break;
    case zklisp::Type::Str:
    // Symbols become strings, so a module sees the symbol ABC and the string "ABC" alike.
    case zklisp::Type::Sym: add(RTSTR)->resval.rstring = acutNewString(v.text().c_str()); break;
    case zklisp::Type::List:
        // A list becomes RTLB, its items, then RTLE, nested lists nesting the brackets: (1 (2)) is
        // RTLB 1 RTLB 2 RTLE RTLE. An empty list is nil, so an empty RTLB RTLE pair never appears.
        add(RTLB);
        for (const auto& item : v.items()) AppendValue(tail, item);
        add(RTLE);
        break;
    // A function cannot be passed to a module and goes as nil.
    case zklisp::Type::Func: add(RTNIL); break;
    }
}

}  // namespace

// Installs the arguments and function code as the host's current invocation, sends kInvkSubrMsg to
// the module's entry, then reads what the module left through the acedRet functions or acdbFail. A
// failure takes precedence over a result; with neither, the Result stays default-constructed.
zklisp::Result InvokeModuleFunction(Module& module, int code, const zklisp::List& args)
{
    Host& h = H();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const auto& arg : args) AppendValue(tail, arg);

    // The invocation state is the host's while the module answers; nested calls keep their own.
    int savedCode = h.funCode;
    resbuf* savedArgs = h.funArgs;
    auto savedResult = std::move(h.funResult);
    auto savedFailure = std::move(h.funFailure);
    h.funCode = code;
    h.funArgs = head;
    h.funResult.reset();
    h.funFailure.reset();
    // While the module answers, acedGetFunCode, acedGetArgs, the acedRet functions and acdbFail
    // all work on the fields set above.
    CallEntry(module, AcRx::kInvkSubrMsg);
    zklisp::Result result;
    if (h.funFailure) result = zklisp::Result::fail(zklisp::err::kPrefix + *h.funFailure);
    else if (h.funResult) result.value = *h.funResult;
    // The argument chain belongs to the host and is freed here; the module only gets copies
    // through acedGetArgs.
    acutRelRb(h.funArgs);
    h.funCode = savedCode;
    h.funArgs = savedArgs;
    h.funResult = std::move(savedResult);
    h.funFailure = std::move(savedFailure);
    return result;
}

namespace {

// Names are kept upcased by acedDefun, so the caller must pass an upcased name; a document no
// longer found by its serial has no functions.
const LispFunction* FindModuleFunction(int docSerial, const std::wstring& upperName)
{
    Document* doc = FindDocument(docSerial);
    if (!doc) return nullptr;
    for (const auto& f : doc->moduleFunctions) {
        if (f.name == upperName) return &f;
    }
    return nullptr;
}

zklisp::Result CallModuleFunction(int docSerial, const std::wstring& name, const zklisp::List& args)
{
    const LispFunction* function = FindModuleFunction(docSerial, name);
    // A function whose owning module can no longer be found counts as undefined.
    Module* module = function ? FindModuleByHandle(function->owner) : nullptr;
    if (!module) return zklisp::Result::fail(zklisp::err::noFunction(name));
    return InvokeModuleFunction(*module, function->code, args);
}

// Turns a value into a command token: nil is an empty token, a string its bare text, anything else
// its printed form, so 1.5 becomes "1.5".
std::wstring TokenOf(const zklisp::Value& v)
{
    switch (v.type()) {
    case zklisp::Type::Nil: return L"";
    case zklisp::Type::Str: return v.text();
    default: return zklisp::toDisplay(v);
    }
}

std::wstring QuotedIfSpaced(const std::wstring& s)
{
    // Text with a blank or tab is wrapped in quotes unless it is already quoted: C:\My App\x.exe
    // becomes "C:\My App\x.exe".
    if (s.find_first_of(L" \t") == std::wstring::npos || (s.size() >= 2 && s.front() == L'"' && s.back() == L'"')) return s;
    return L"\"" + s + L"\"";
}

}  // namespace

zklisp::Hooks MakeLispHooks(Document* doc)
{
    // The hooks keep the serial, not the pointer, and look the document up on each call, so hooks
    // of a closed document find no document.
    int serial = doc->serial;
    zklisp::Hooks hooks;
    hooks.isExternal = [serial](const std::wstring& name) { return FindModuleFunction(serial, name) != nullptr; };
    hooks.callExternal = [serial](const std::wstring& name, const zklisp::List& args) {
        return CallModuleFunction(serial, name, args);
    };
    hooks.command = [](const zklisp::List& args) {
        std::vector<std::wstring> tokens;
        for (const auto& arg : args) tokens.push_back(TokenOf(arg));
        // A command call with no arguments runs nothing.
        if (!tokens.empty()) RunCommandTokens(tokens);
    };
    hooks.readFile = [](const std::wstring& path) -> std::optional<std::wstring> {
        // ".lsp" is passed with the path to ResolveFile; an empty result gives nullopt, a failed
        // load.
        std::wstring resolved = ResolveFile(path, L".lsp");
        if (resolved.empty()) return std::nullopt;
        return ReadTextFile(resolved);
    };
    hooks.arxLoad = [](const std::wstring& path) { return LoadModule(path, false) == RTNORM; };
    hooks.arxUnload = [](const std::wstring& path) { return UnloadModule(path, false) == RTNORM; };
    hooks.menuGroup = [](const std::wstring& group) -> std::optional<std::wstring> {
        // The groups are looked up by lowercased name, so the lookup ignores case.
        auto it = H().menuGroups.find(Lower(group));
        if (it == H().menuGroups.end()) return std::nullopt;
        return it->second;
    };
    hooks.startApp = [](const std::wstring& app, const std::wstring& file) {
        // The file is one argument of the program, whatever blanks it holds.
        std::wstring commandLine = QuotedIfSpaced(app);
        if (!file.empty()) commandLine += L" " + QuotedIfSpaced(file);
        // Gives 33 when the process starts and 0 when it does not.
        return HostStartProcess(nullptr, commandLine.c_str(), nullptr) ? 33 : 0;
    };
    hooks.print = [](const std::wstring& text) { PrintText(text); };
    hooks.defineCommand = [serial](const std::wstring& name) {
        // Records the upcased name, so that RunLispCommand can later call the LISP function C:
        // plus that name.
        if (Document* d = FindDocument(serial)) d->lispCommands[Upper(name)] = true;
    };
    return hooks;
}

zklisp::Interpreter* CurrentLisp()
{
    Host* h = Current();
    if (!h) return nullptr;
    // The document a message is about takes precedence over the active one.
    Document* doc = h->curDoc ? h->curDoc : h->activeDoc;
    return doc ? doc->lisp.get() : nullptr;
}

void EvaluateTypedLisp(Document& doc, const std::wstring& text)
{
    int serial = doc.serial;
    CloseOpenLine();  // what the expression prints starts below the echoed line
    zklisp::Result result = doc.lisp->evaluate(text);
    // Evaluation can close the document, so it is looked up again by serial instead of trusting
    // doc.
    Document* still = FindDocument(serial);
    if (!result.ok()) {
        PrintLine(result.error);
        return;
    }
    // With a command waiting at a prompt, a non-nil value is sent as the answer token; a nil value
    // answers nothing.
    if (still && still->active) {
        // At a prompt the value of the expression is the answer.
        if (!result.value.isNil()) {
            still->pending = TokenOf(result.value);
            std::wstring token = still->pending;
            still->pending.clear();
            RunCommandTokens({token});
        }
        return;
    }
    // The value follows whatever the expression printed itself, as princ's output does.
    PrintText(zklisp::toString(result.value));
    CloseOpenLine();
}

void RunLispCommand(Document& doc, const std::wstring& name)
{
    Host& h = H();
    std::wstring previous = h.activeCommandName;
    h.activeCommandName = name;
    // A command NAME runs the LISP function C:NAME with no arguments; activeCommandName names it
    // only during the call and is put back afterwards.
    zklisp::Result result = doc.lisp->call(L"C:" + name, {});
    h.activeCommandName = previous;
    if (!result.ok()) PrintLine(result.error);
}

// Removes every function of the module from every document and returns each name once, even when
// several documents defined it.
std::vector<std::wstring> DropLispFunctionsOf(HMODULE module)
{
    std::vector<std::wstring> dropped;
    for (auto& doc : H().docs) {
        std::erase_if(doc->moduleFunctions, [&](const LispFunction& f) {
            if (f.owner != module) return false;
            if (std::find(dropped.begin(), dropped.end(), f.name) == dropped.end()) dropped.push_back(f.name);
            return true;
        });
    }
    return dropped;
}

}  // namespace zkhost

using namespace zkhost;

namespace {

// The drawing whose LISP a definition goes to: the one a message is about, else the
// active one. With no drawing open there is none.
Document* DefiningDocument()
{
    Host* h = Current();
    if (!h) return nullptr;
    return h->curDoc ? h->curDoc : h->activeDoc;
}

}  // namespace

int acedDefun(const wchar_t* name, int funcNumber)
{
    // The owner is the module holding the caller's return address, which ties each function to the
    // module that defined it.
    HMODULE owner = ModuleOfAddress(__builtin_return_address(0));
    Document* doc = DefiningDocument();
    if (!doc || !name || !*name) return RTERROR;
    std::wstring upper = Upper(name);
    // Any entry of the same name goes first, so names stay unique within a document and a
    // redefinition replaces the old one.
    std::erase_if(doc->moduleFunctions, [&](const LispFunction& f) { return f.name == upper; });
    doc->moduleFunctions.push_back({upper, funcNumber, owner});
    return RTNORM;
}

int acedUndef(const wchar_t* name, int funcNumber)
{
    Document* doc = DefiningDocument();
    if (!doc || !name) return RTERROR;
    std::wstring upper = Upper(name);
    // An entry goes only when both name and code match; RTERROR when none did.
    size_t removed = std::erase_if(doc->moduleFunctions,
                                   [&](const LispFunction& f) { return f.name == upper && f.code == funcNumber; });
    return removed ? RTNORM : RTERROR;
}

int acedGetFunCode()
{
    Host* h = Current();
    // A negative funCode means no invocation is under way.
    return h && h->funCode >= 0 ? h->funCode : RTERROR;
}

resbuf* acedGetArgs()
{
    Host* h = Current();
    // A copy of its own: the caller releases it with acutRelRb.
    return h ? CopyList(h->funArgs) : nullptr;
}

int acedRetNil()
{
    // Each acedRet function overwrites funResult, so the last call wins; InvokeModuleFunction
    // reads it once the module returns.
    if (Host* h = Current()) h->funResult = zklisp::Value::nil();
    return RTNORM;
}

// As (princ) ends a LISP function quietly: the empty symbol prints as nothing.
int acedRetVoid()
{
    if (Host* h = Current()) h->funResult = zklisp::Value::symbol(L"");
    return RTNORM;
}

int acedRetT()
{
    if (Host* h = Current()) h->funResult = zklisp::Value::t();
    return RTNORM;
}

int acedRetInt(int value)
{
    if (Host* h = Current()) h->funResult = zklisp::Value::integer(value);
    return RTNORM;
}

int acedRetStr(const wchar_t* value)
{
    if (Host* h = Current()) h->funResult = zklisp::Value::string(value ? value : L"");
    return RTNORM;
}

// Frees the whole chain along rbnext, with the buffer of each RTSTR node; a null rb does nothing.
int acutRelRb(resbuf* rb)
{
    while (rb) {
        resbuf* next = rb->rbnext;
        if (rb->restype == RTSTR) std::free(rb->resval.rstring);
        std::free(rb);
        rb = next;
    }
    return RTNORM;
}

resbuf* acutNewRb(int type)
{
    // calloc zeroes the node, so rbnext and resval start empty; null when allocation fails.
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb) rb->restype = static_cast<short>(type);
    return rb;
}

wchar_t* acutNewString(const wchar_t* text)
{
    if (!text) return nullptr;
    // The length counts the terminating null as well.
    size_t n = std::wcslen(text) + 1;
    auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (copy) std::memcpy(copy, text, n * sizeof(wchar_t));
    return copy;
}

void acutDelString(wchar_t*& text)
{
    std::free(text);
    text = nullptr;
}

void acdbFail(const wchar_t* message)
{
    Host* h = Current();
    if (!h) return;
    std::wstring text = message ? message : L"";
    if (h->funCode >= 0) h->funFailure = text;  // the invocation fails; its caller prints the line
    else PrintLine(zklisp::err::kPrefix + text);
}

namespace {

// Reads one value and leaves rb on the last node it used, for a list its RTLE, so the caller's
// step to rbnext passes the whole list. Points become lists of two or three reals; other types
// become nil.
zklisp::Value ValueOf(const resbuf*& rb)
{
    switch (rb->restype) {
    case RTSTR: return zklisp::Value::string(rb->resval.rstring ? rb->resval.rstring : L"");
    case RTSHORT: return zklisp::Value::integer(rb->resval.rint);
    case RTLONG: return zklisp::Value::integer(rb->resval.rlong);
    case RTREAL: return zklisp::Value::real(rb->resval.rreal);
    case RTT: return zklisp::Value::t();
    case RTPOINT:
    case RT3DPOINT: {
        zklisp::List items{zklisp::Value::real(rb->resval.rpoint[0]), zklisp::Value::real(rb->resval.rpoint[1])};
        if (rb->restype == RT3DPOINT) items.push_back(zklisp::Value::real(rb->resval.rpoint[2]));
        return zklisp::Value::list(items);
    }
    case RTLB: {
        zklisp::List items;
        // A nested RTLB recurses and stops on its own RTLE, so this loop's step goes past the
        // inner list.
        for (rb = rb->rbnext; rb && rb->restype != RTLE; rb = rb->rbnext) items.push_back(ValueOf(rb));
        return zklisp::Value::list(items);
    }
    default: return zklisp::Value::nil();
    }
}

}  // namespace

int acedGetSym(const wchar_t* name, resbuf** value)
{
    zklisp::Interpreter* lisp = CurrentLisp();
    if (!lisp || !name || !value) return RTERROR;
    // Names are upcased as the reader upcases symbols, so "myvar" finds MYVAR.
    zklisp::Value v = lisp->get(Upper(name));
    resbuf* head = nullptr;
    resbuf** tail = &head;
    AppendValue(tail, v);
    *value = head;
    return RTNORM;
}

int acedPutSym(const wchar_t* name, resbuf* value)
{
    zklisp::Interpreter* lisp = CurrentLisp();
    if (!lisp || !name) return RTERROR;
    zklisp::Value v;
    if (value) {
        const resbuf* rb = value;
        // A chain of several nodes that does not start with RTLB is taken as a list of its items,
        // so RTSHORT 1 then RTSHORT 2 becomes (1 2); a chain starting with RTLB is read as that
        // one list.
        if (value->rbnext && value->restype != RTLB) {
            zklisp::List items;
            for (; rb; rb = rb->rbnext) items.push_back(ValueOf(rb));
            v = zklisp::Value::list(items);
        } else {
            v = ValueOf(rb);
        }
    }
    // Whether the interpreter's set succeeds decides the result.
    return lisp->set(Upper(name), v) ? RTNORM : RTERROR;
}
