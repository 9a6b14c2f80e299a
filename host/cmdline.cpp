// Typed input: tokens, the per-document input queue, the built-in commands that wait
// for answers, and synchronous command runs.
#include "host/internal.h"

#include <cwchar>

namespace zkhost {

namespace {

constexpr wchar_t kCommandPrompt[] = L"命令:";
constexpr wchar_t kCancelChar = 3;

std::wstring StripCommandPrefix(std::wstring name)
{
    // "_" asks for the international name, "." for the built-in one, "'" transparently.
    while (!name.empty() && (name[0] == L'_' || name[0] == L'.' || name[0] == L'\'')) name.erase(0, 1);
    return name;
}

// Polar input "length<angle" (after the "@" of a relative point).
bool ParsePolar(const wchar_t* p)
{
    wchar_t* end = nullptr;
    std::wcstod(p, &end);
    if (end == p || *end != L'<') return false;
    p = end + 1;
    std::wcstod(p, &end);
    return end != p && *end == 0;
}

// A point: "x,y[,z]", or relative to the last one as "@dx,dy[,dz]" or "@length<angle".
bool ParsePoint(const std::wstring& token, double (&point)[3])
{
    point[0] = point[1] = point[2] = 0;
    const wchar_t* p = token.c_str();
    if (*p == L'@') {
        ++p;
        if (ParsePolar(p)) return true;
    }
    for (int i = 0; i < 3; ++i) {
        wchar_t* end = nullptr;
        point[i] = std::wcstod(p, &end);
        if (end == p) return false;
        p = end;
        if (*p == 0) return i >= 1;
        if (*p != L',') return false;
        ++p;
    }
    return *p == 0;
}

// A bare number after the first point: that distance along the pointer's direction.
bool IsDistance(const std::wstring& token)
{
    wchar_t* end = nullptr;
    std::wcstod(token.c_str(), &end);
    return end != token.c_str() && *end == 0;
}

// LINE: points until an empty answer.
class LineCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"LINE"; }
    std::wstring Prompt() const override { return m_points == 0 ? L"指定第一个点:" : L"指定下一点或 [放弃(U)]:"; }
    bool Answer(const std::wstring& token) override
    {
        if (token.empty()) return true;
        if (m_points > 0 && SameText(token, L"U")) {
            --m_points;
            return false;
        }
        double point[3];
        if (!ParsePoint(token, point) && !(m_points > 0 && IsDistance(token))) {
            PrintLine(L"点无效。");
            return false;
        }
        ++m_points;
        return false;
    }

private:
    int m_points = 0;
};

// ARRAY: waits for a selection; an empty answer ends it.
class ArrayCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"ARRAY"; }
    std::wstring Prompt() const override { return L"选择对象:"; }
    bool Answer(const std::wstring& token) override
    {
        if (token.empty()) return true;
        PrintLine(L"找到 0 个");
        return false;
    }
};

class MenuLoadCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"MENULOAD"; }
    std::wstring Prompt() const override { return L"输入要加载的菜单文件名:"; }
    bool Answer(const std::wstring& token) override
    {
        if (!token.empty()) LoadMenuGroup(token);
        return true;
    }
};

class MenuUnloadCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"MENUUNLOAD"; }
    std::wstring Prompt() const override { return L"输入要卸载的菜单组名:"; }
    bool Answer(const std::wstring& token) override
    {
        if (!token.empty()) UnloadMenuGroup(token);
        return true;
    }
};

// ARX: load or unload a module by name.
class ArxCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"ARX"; }
    std::wstring Prompt() const override
    {
        if (m_option.empty()) return L"输入选项 [?/加载(L)/卸载(U)]:";
        return m_option == L"L" ? L"要加载的 ObjectARX 文件:" : L"输入要卸载的 ObjectARX 文件名:";
    }
    bool Answer(const std::wstring& token) override
    {
        if (m_option.empty()) {
            std::wstring option = Upper(token);
            if (option == L"L" || option == L"LOAD") m_option = L"L";
            else if (option == L"U" || option == L"UNLOAD") m_option = L"U";
            else if (option == L"?") {
                for (auto& module : H().modules) PrintLine(module->fileName);
                return true;
            } else return token.empty();
            return false;
        }
        if (token.empty()) return true;
        if (m_option == L"L") LoadModule(token, true);
        else UnloadModule(token, true);
        return true;
    }

private:
    std::wstring m_option;
};

// The current drawing's style of that name, in the table's own spelling; null when none.
const std::wstring* FindStyle(const std::vector<std::wstring>& names, const std::wstring& wanted)
{
    for (const auto& name : names) {
        if (SameText(name, wanted)) return &name;
    }
    return nullptr;
}

// -DIMSTYLE: the restore option makes a named dimension style current.
class DimStyleCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"-DIMSTYLE"; }
    std::wstring Prompt() const override
    {
        return m_restore ? L"输入要恢复的标注样式名或 [?]:"
                         : L"输入标注样式选项 [保存(S)/恢复(R)/状态(ST)/变量(V)/应用(A)/?] <恢复>:";
    }
    bool Answer(const std::wstring& token) override
    {
        if (!m_restore) {
            m_restore = token.empty() || SameText(token, L"R");
            return !m_restore;  // the other options are not offered here
        }
        Document* doc = H().activeDoc;
        if (token.empty() || !doc) return true;
        if (const std::wstring* name = FindStyle(doc->styles.dimStyles, token)) doc->styles.dimStyle = *name;
        else PrintLine(L"找不到标注样式 \"" + token + L"\"。");
        return true;
    }

private:
    bool m_restore = false;
};

// TEXTSTYLE typed as a command: the variable's new value, a text style of the drawing.
class TextStyleCommand : public ActiveCommand {
public:
    std::wstring Name() const override { return L"TEXTSTYLE"; }
    std::wstring Prompt() const override
    {
        Document* doc = H().activeDoc;
        return L"输入 TEXTSTYLE 的新值 <" + (doc ? doc->styles.textStyle : std::wstring()) + L">:";
    }
    bool Answer(const std::wstring& token) override
    {
        Document* doc = H().activeDoc;
        if (token.empty() || !doc) return true;
        std::vector<std::wstring> names;
        for (const auto& style : doc->styles.textStyles) {
            if (!style.shapeFile) names.push_back(style.name);
        }
        if (const std::wstring* name = FindStyle(names, token)) doc->styles.textStyle = *name;
        else PrintLine(L"找不到文字样式 \"" + token + L"\"。");
        return true;
    }
};

// The style managers are dialogs; the host only notes that one was opened.
struct DialogCommand {
    const wchar_t* name;
    const wchar_t* dialog;
};
const DialogCommand kDialogCommands[] = {
    {L"DDIM", L"标注样式管理器"},
    {L"DIMSTYLE", L"标注样式管理器"},
    {L"STYLE", L"文字样式管理器"},
};

const DialogCommand* FindDialogCommand(const std::wstring& upper)
{
    for (const auto& entry : kDialogCommands) {
        if (upper == entry.name) return &entry;
    }
    return nullptr;
}

struct BuiltinEntry {
    const wchar_t* name;
    std::unique_ptr<ActiveCommand> (*make)();
};

template <class T>
std::unique_ptr<ActiveCommand> Make() { return std::make_unique<T>(); }

const BuiltinEntry kBuiltins[] = {
    {L"LINE", &Make<LineCommand>},
    {L"ARRAY", &Make<ArrayCommand>},
    {L"MENULOAD", &Make<MenuLoadCommand>},
    {L"MENUUNLOAD", &Make<MenuUnloadCommand>},
    {L"ARX", &Make<ArxCommand>},
    {L"-DIMSTYLE", &Make<DimStyleCommand>},
    {L"TEXTSTYLE", &Make<TextStyleCommand>},
};

void AskPrompt(Document& doc)
{
    if (doc.active) {
        CloseOpenLine();
        AppendToPrompt(doc.active->Prompt());
    }
}

// Shows a finished token as the command line does: after the open prompt, or on a
// new "命令:" line.
void Echo(Document& doc, const std::wstring& token)
{
    Host& h = H();
    if (doc.active) {
        const std::wstring prompt = doc.active->Prompt();
        if (h.lineOpen && !h.history.empty() && h.history.back().ends_with(prompt)) {
            AppendToPrompt(token);
        } else {  // something was printed after the prompt: show it again with the answer
            CloseOpenLine();
            AppendToPrompt(token.empty() ? prompt : prompt + L" " + token);
        }
        return;
    }
    if (token.empty()) return;  // Enter at the command prompt shows nothing
    CloseOpenLine();
    AppendToPrompt(std::wstring(kCommandPrompt) + L" " + token);
}

void AnswerActive(Document& doc, const std::wstring& token)
{
    bool finished = false;
    Guarded(doc.active->Name().c_str(), [&] { finished = doc.active->Answer(token); });
    // The answer may have closed the drawing (ARX unload of a module that closes it...).
    if (!FindDocument(doc.serial)) return;
    if (finished) {
        doc.active.reset();
        CloseOpenLine();
    } else {
        AskPrompt(doc);
    }
}

}  // namespace

std::unique_ptr<ActiveCommand> StartBuiltin(const std::wstring& name)
{
    std::wstring upper = Upper(StripCommandPrefix(name));
    for (const auto& entry : kBuiltins) {
        if (upper == entry.name) return entry.make();
    }
    return nullptr;
}

bool IsCommandName(const std::wstring& name)
{
    std::wstring upper = Upper(StripCommandPrefix(name));
    if (upper.empty()) return false;
    for (const auto& entry : kBuiltins) {
        if (upper == entry.name) return true;
    }
    if (FindDialogCommand(upper)) return true;
    if (FindCommand(upper)) return true;
    Document* doc = H().activeDoc;
    return doc && doc->lispCommands.count(upper);
}

std::wstring CurrentPrompt(const Document& doc) { return doc.active ? doc.active->Prompt() : kCommandPrompt; }

bool CancelDocumentInput(Document& doc)
{
    bool cancelled = !doc.pending.empty() || doc.active;
    doc.pending.clear();
    if (doc.active) {
        doc.active.reset();
        AppendToPrompt(L"*取消*");
        CloseOpenLine();
    } else if (cancelled) {
        PrintLine(L"*取消*");
    }
    return cancelled;
}

namespace {

// Starts a command by name at the command prompt; false when there is none.
bool StartCommand(Document& doc, const std::wstring& token)
{
    std::wstring name = Upper(StripCommandPrefix(token));
    if (auto builtin = StartBuiltin(name)) {
        doc.active = std::move(builtin);
        AskPrompt(doc);
        return true;
    }
    if (const DialogCommand* dialog = FindDialogCommand(name)) {
        PrintLine(std::wstring(L"[对话框] ") + dialog->dialog);
        return true;
    }
    if (Command* command = FindCommand(name)) {
        Command copy = *command;  // the handler may remove its own group
        RunRegisteredCommand(copy);
        return true;
    }
    if (doc.lispCommands.count(name)) {
        RunLispCommand(doc, name);
        return true;
    }
    return false;
}

void EndToken(Document& doc, bool echo)
{
    std::wstring token = doc.pending;
    doc.pending.clear();
    if (echo) Echo(doc, token);
    if (!token.empty() && token[0] == L'(') {
        EvaluateTypedLisp(doc, token);
        return;
    }
    if (doc.active) {
        AnswerActive(doc, token);
        return;
    }
    CloseOpenLine();
    if (token.empty()) return;
    if (!StartCommand(doc, token)) PrintLine(L"未知命令\"" + Upper(token) + L"\"。按 F1 查看帮助。");
}

void FeedChar(Document& doc, wchar_t c, bool echo)
{
    if (c == kCancelChar) {
        CancelDocumentInput(doc);
        return;
    }
    if (doc.pending.empty()) doc.pendingEcho = echo;
    if (!doc.pending.empty() && doc.pending[0] == L'(') {
        // LISP is read until its parentheses balance; blanks and line ends are part of it.
        doc.pending += (c == L'\r' || c == L'\n') ? L' ' : c;
        if (zklisp::isComplete(doc.pending)) EndToken(doc, doc.pendingEcho);
        return;
    }
    if (c == L' ' || c == L'\n' || c == L'\r') {
        EndToken(doc, doc.pendingEcho);
        return;
    }
    doc.pending += c;
    if (doc.pending == L"(" && zklisp::isComplete(doc.pending)) EndToken(doc, doc.pendingEcho);
}

}  // namespace

void QueueString(Document* doc, const std::wstring& text, bool echo)
{
    if (!doc || text.empty()) return;
    doc->input.push_back({text, echo, 0});
}

void TypeText(const std::wstring& text, bool echo)
{
    Host& h = H();
    if (!h.activeDoc) {
        // With no drawing the command line knows no commands: each token is unknown.
        std::wstring token;
        for (wchar_t c : text + L" ") {
            if (c > L' ') {
                token += c;
            } else if (!token.empty()) {
                PrintLine(L"未知命令\"" + Upper(token) + L"\"。按 F1 查看帮助。");
                token.clear();
            }
        }
        return;
    }
    QueueString(h.activeDoc, text, echo);
    Drain();
}

void Drain()
{
    Host& h = H();
    if (h.busy > 0 || h.draining) return;
    h.draining = true;
    while (h.busy == 0) {
        Document* doc = h.activeDoc;
        if (!doc || doc->input.empty()) break;
        InputChunk& chunk = doc->input.front();
        if (chunk.next >= chunk.text.size()) {
            doc->input.pop_front();
            continue;
        }
        wchar_t c = chunk.text[chunk.next++];
        FeedChar(*doc, c, chunk.echo);  // may run a command that closes the drawing
    }
    h.draining = false;
    FlushPendingFree();
}

int RunCommandTokens(const std::vector<std::wstring>& tokens)
{
    Host& h = H();
    Document* doc = h.activeDoc;
    if (!doc || tokens.empty()) return RTERROR;
    int serial = doc->serial;
    // Each token is typed with its Enter; a command started here takes the following
    // tokens as its answers. Text already typed by the user is not mixed in.
    std::wstring savedPending = doc->pending;
    doc->pending.clear();
    int result = RTNORM;
    bool first = true;
    for (const std::wstring& token : tokens) {
        doc = FindDocument(serial);
        if (!doc) return RTERROR;
        if (first && !doc->active && !IsCommandName(token) && !(token.size() && token[0] == L'(')) {
            Echo(*doc, token);
            CloseOpenLine();
            PrintLine(L"未知命令\"" + Upper(token) + L"\"。按 F1 查看帮助。");
            result = RTERROR;
            break;
        }
        first = false;
        doc->pending = token;
        doc->pendingEcho = true;
        EndToken(*doc, true);
    }
    if (Document* still = FindDocument(serial)) still->pending = savedPending;
    return result;
}

}  // namespace zkhost
