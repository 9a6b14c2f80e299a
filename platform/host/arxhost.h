// The host application's programming interface, as a loaded module sees it.
// Implemented by the stand-in host (hostapi.dll); modules link its import
// library and call nothing of the host beyond what is declared here.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#ifdef HOSTAPI_BUILD
// With HOSTAPI_BUILD defined, every ARXHOST_API declaration below is exported; every other
// translation unit imports it, so one header serves the host and its modules alike.
#define ARXHOST_API __declspec(dllexport)
#else
#define ARXHOST_API __declspec(dllimport)
#endif

// Declared only, because this header passes these windows around by pointer and never needs their
// layout.
class CMDIFrameWnd;
class CWnd;

// ---------------------------------------------------------------------------
// Result codes and result buffers

enum : int {
    // Type codes kept in resbuf::restype. The numbering has gaps (no name for 5011 to 5013, 5015
    // or 5020). RTNONE is also the end marker of acedCommand's argument pairs.
    RTNONE = 5000, RTREAL = 5001, RTPOINT = 5002, RTSHORT = 5003, RTANG = 5004,
    RTSTR = 5005, RTENAME = 5006, RTPICKS = 5007, RTORINT = 5008, RT3DPOINT = 5009,
    RTLONG = 5010, RTVOID = 5014, RTLB = 5016, RTLE = 5017, RTDOTE = 5018,
    RTNIL = 5019, RTT = 5021,
};
enum : int {
    // RTNORM is the only positive code in this set and the others are all negative, so a sign test
    // tells RTNORM from the rest.
    RTNORM = 5100, RTERROR = -5001, RTCAN = -5002, RTREJ = -5003, RTFAIL = -5004,
    RTKWORD = -5005,
};

// One node of a singly linked chain: rbnext leads to the next node, and restype, one of the RT
// type codes, selects which resval member is read. rpoint, at three doubles, is the largest
// member, so every node has room for a point.
struct resbuf {
    resbuf* rbnext;
    short restype;
    union {
        double rreal;
        double rpoint[3];
        short rint;
        wchar_t* rstring;
        int32_t rlong;
    } resval;
};

namespace Acad {
// eOk is zero, so comparing against eOk separates success from every listed failure. The values
// are sparse and must not be used as indexes.
enum ErrorStatus { eOk = 0, eNotApplicable = 2, eInvalidInput = 3, eKeyNotFound = 22,
                   eDuplicateKey = 23, eNullPtr = 90, eNotInDatabase = 91, eInvalidContext = 195 };
}

// Application messages sent to a module's acrxEntryPoint.
namespace AcRx {
enum AppMsgCode {
    kInitAppMsg = 1, kUnloadAppMsg = 2, kLoadDwgMsg = 3, kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5, kCfgMsg = 6, kEndMsg = 7, kQuitMsg = 8,
};
// Of the values here, a module's entry point can answer only kRetOK (0) or kRetError (3).
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}

// ---------------------------------------------------------------------------
// Runtime classes and the system registry

class AcRxClass {
public:
    virtual ~AcRxClass() = default;
    virtual const wchar_t* name() const = 0;
    virtual bool isDerivedFrom(const AcRxClass* other) const = 0;
};

class AcRxObject {
public:
    virtual ~AcRxObject() = default;
    virtual AcRxClass* isA() const = 0;
    // A null isA() gives false without calling isDerivedFrom. Whether a class counts as kind of
    // itself depends on how isDerivedFrom is implemented.
    bool isKindOf(const AcRxClass* c) const { return isA() && isA()->isDerivedFrom(c); }
};

class AcRxDictionary : public AcRxObject {
public:
    // Returns the base type, so a caller checks isKindOf(X::desc()) before casting the result to
    // X.
    virtual AcRxObject* at(const wchar_t* key) const = 0;
};

// The root dictionary. The ACRX_DYNAMIC_LINKER and ACRX_COMMAND_DOCK strings below are keys that
// can be passed to its at().
ARXHOST_API AcRxDictionary* acrxSysRegistry();

class AcRxDynamicLinker : public AcRxObject {
public:
    // Static and exported: the descriptor that isKindOf compares an object against.
    static ARXHOST_API AcRxClass* desc();
    virtual bool unlockApplication(void* appId) const = 0;
    virtual bool registerAppMDIAware(void* appId) const = 0;
};

#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"

// ---------------------------------------------------------------------------
// Commands

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;
class AcEdCommand;

// Command flags of addCommand.
#define ACRX_CMD_MODAL 0x00000000
// The flags are bits that are OR-ed together. ACRX_CMD_MODAL is zero, so it means only that no
// other bit is set. For example, TRANSPARENT | REDRAW gives 0x5.
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004

class AcEdCommandStack : public AcRxObject {
public:
    static ARXHOST_API AcRxClass* desc();
    // Only the first five arguments are required. The defaults give no UI context, function code
    // -1, no resource handle, and no command pointer handed back.
    virtual Acad::ErrorStatus addCommand(const wchar_t* cmdGroupName, const wchar_t* globalName,
                                         const wchar_t* localName, int32_t commandFlags,
                                         AcRxFunctionPtr function, AcEdUIContext* uiContext = nullptr,
                                         int fcode = -1, HINSTANCE hResourceHandle = nullptr,
                                         AcEdCommand** cmdPtrRet = nullptr) = 0;
    // Takes a group name of the kind passed as cmdGroupName to addCommand.
    virtual Acad::ErrorStatus removeGroup(const wchar_t* groupName) = 0;
};

// ---------------------------------------------------------------------------
// LISP functions, symbols and result buffers

ARXHOST_API int acedDefun(const wchar_t* name, int funcNumber);
// Takes the same name and number pair that was given to acedDefun.
ARXHOST_API int acedUndef(const wchar_t* name, int funcNumber);
ARXHOST_API int acedGetFunCode();
// The arguments of the current call as a resbuf chain, walked through rbnext.
ARXHOST_API resbuf* acedGetArgs();
ARXHOST_API int acedRetNil();
ARXHOST_API int acedRetVoid();  // the quiet result, which the command line does not print
ARXHOST_API int acedRetT();
ARXHOST_API int acedRetInt(int value);
ARXHOST_API int acedRetStr(const wchar_t* value);
// Counterpart of acutNewRb below for releasing a chain.
ARXHOST_API int acutRelRb(resbuf* rb);
ARXHOST_API resbuf* acutNewRb(int type);
ARXHOST_API wchar_t* acutNewString(const wchar_t* text);
ARXHOST_API void acutDelString(wchar_t*& text);
ARXHOST_API void acdbFail(const wchar_t* message);
// acedGetSym hands a chain back through its out parameter, and acedPutSym takes one.
ARXHOST_API int acedGetSym(const wchar_t* name, resbuf** value);
ARXHOST_API int acedPutSym(const wchar_t* name, resbuf* value);

// ---------------------------------------------------------------------------
// Command line, variables, environment

ARXHOST_API int acutPrintf(const wchar_t* format, ...);
// Runs a host command synchronously: pairs of (type, value) ending in RTNONE.
ARXHOST_API int acedCommand(int rtype, ...);
// Reads into a resbuf the caller supplies; acedSetVar takes a const one that it only reads.
ARXHOST_API int acedGetVar(const wchar_t* name, resbuf* result);
ARXHOST_API int acedSetVar(const wchar_t* name, const resbuf* value);
// Writes into the caller's buffer `value`, whose size is passed as `length`.
ARXHOST_API int acedGetEnv(const wchar_t* name, wchar_t* value, size_t length);
ARXHOST_API int acedSetEnv(const wchar_t* name, const wchar_t* value);

// ---------------------------------------------------------------------------
// Modules and services

ARXHOST_API int acedArxLoad(const wchar_t* path);
// Takes a path, like acedArxLoad. acedArxLoaded reports modules as a resbuf chain.
ARXHOST_API int acedArxUnload(const wchar_t* path);
ARXHOST_API resbuf* acedArxLoaded();
ARXHOST_API void* acrxRegisterService(const wchar_t* serviceName);
// Takes a service of the calling module out of the registry again, as a module does before it
// unloads; false when the caller published no service of that name.
ARXHOST_API bool acrxUnregisterService(const wchar_t* serviceName);
ARXHOST_API bool acrxServiceIsRegistered(const wchar_t* serviceName);
// Looks up an exported symbol of a registered service by two names, for example kMenuToolService
// with kShowMenuToolSymbol, whose address is then cast to ShowMenuToolFn.
ARXHOST_API void* acrxGetServiceSymbolAddr(const wchar_t* serviceName, const wchar_t* symbol);

// ---------------------------------------------------------------------------
// Documents

class AcApDocument {
public:
    virtual ~AcApDocument() = default;
    virtual const wchar_t* fileName() const = 0;
};

namespace AcAp {
// The modes are bit flags. kProtectedAutoWrite (0x14) is kWrite (0x04) plus bit 0x10, a bit that
// no other name here carries.
enum DocLockMode { kNone = 0x00, kAutoWrite = 0x01, kNotLocked = 0x02, kWrite = 0x04,
                   kProtectedAutoWrite = 0x14, kRead = 0x20, kXWrite = 0x40 };
}

// Walks the open drawings; the caller deletes it.
class AcApDocumentIterator {
public:
    virtual ~AcApDocumentIterator() = default;
    virtual bool done() const = 0;
    virtual void step() = 0;
    virtual AcApDocument* document() = 0;
};

class AcApDocManager {
public:
    virtual ~AcApDocManager() = default;
    virtual AcApDocument* curDocument() const = 0;
    // This can differ from curDocument, since setCurDocument can change the current document
    // without activating it.
    virtual AcApDocument* mdiActiveDocument() const = 0;
    // Makes `doc` the one the module's calls are about, without activating it unless asked.
    virtual Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                             bool activate = false) = 0;
    // Usage: for (it = ...; !it->done(); it->step()) use it->document(), then delete it.
    virtual AcApDocumentIterator* newAcApDocumentIterator() = 0;
    virtual int documentCount() const = 0;
    // lockDocument and unlockDocument form a pair, each taking the same document.
    virtual Acad::ErrorStatus lockDocument(AcApDocument* doc) = 0;
    virtual Acad::ErrorStatus unlockDocument(AcApDocument* doc) = 0;
    // By default the document is activated and the string is echoed; wrapping up an inactive
    // document is off.
    virtual Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const wchar_t* text,
                                                  bool activate = true, bool bWrapUpInactiveDoc = false,
                                                  bool bEchoString = true) = 0;
    // pushResourceHandle and popResourceHandle form a stack, so every push needs one matching pop.
    virtual void pushResourceHandle(HINSTANCE hNewResourceFile) = 0;
    virtual void popResourceHandle() = 0;
};

ARXHOST_API AcApDocManager* acDocManagerPtr();

// ---------------------------------------------------------------------------
// Database: the working drawing's dimension-style and text-style tables.
// Tables and records are opened by the calls that return them and must be closed
// (close()); an iterator is the caller's to delete.

class AcDbObjectId {
public:
    AcDbObjectId() = default;
    // Explicit, so a bare integer never converts silently into an id.
    explicit AcDbObjectId(intptr_t id) : m_id(id) {}
    // A default-constructed id holds zero and therefore reports null.
    bool isNull() const { return m_id == 0; }
    intptr_t asOldId() const { return m_id; }
    bool operator==(const AcDbObjectId& other) const { return m_id == other.m_id; }
    bool operator!=(const AcDbObjectId& other) const { return m_id != other.m_id; }

private:
    // The raw value that asOldId returns and that == and != compare.
    intptr_t m_id = 0;
};

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
}

class AcDbObject {
public:
    virtual ~AcDbObject() = default;
    // Opened objects end with close(), and closing is their release path.
    virtual AcDbObjectId objectId() const = 0;
    virtual Acad::ErrorStatus close() = 0;
};

class AcDbSymbolTableRecord : public AcDbObject {
public:
    // The name inside the record, valid until it is closed.
    virtual Acad::ErrorStatus getName(const wchar_t*& name) const = 0;
    // A copy of the name, to be freed with acutDelString.
    virtual Acad::ErrorStatus getName(wchar_t*& name) const = 0;
};

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    virtual bool isShapeFile() const = 0;
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator() = default;
    // Both arguments default to true: start at the beginning and skip deleted records.
    virtual void start(bool atBeginning = true, bool skipDeleted = true) = 0;
    virtual bool done() const = 0;
    virtual void step(bool forward = true, bool skipDeleted = true) = 0;
    virtual Acad::ErrorStatus getRecordId(AcDbObjectId& id) const = 0;
};

class AcDbDimStyleTableIterator : public AcDbSymbolTableIterator {
public:
    // The record comes back through the reference; by default it is opened for read and erased
    // records are not opened.
    virtual Acad::ErrorStatus getRecord(AcDbDimStyleTableRecord*& record, AcDb::OpenMode mode = AcDb::kForRead,
                                        bool openErased = false) const = 0;
};

class AcDbTextStyleTableIterator : public AcDbSymbolTableIterator {
public:
    virtual Acad::ErrorStatus getRecord(AcDbTextStyleTableRecord*& record, AcDb::OpenMode mode = AcDb::kForRead,
                                        bool openErased = false) const = 0;
};

class AcDbSymbolTable : public AcDbObject {};

class AcDbDimStyleTable : public AcDbSymbolTable {
public:
    // Creates an iterator for the caller to delete, by default starting at the beginning and
    // skipping deleted records.
    virtual Acad::ErrorStatus newIterator(AcDbDimStyleTableIterator*& iterator, bool atBeginning = true,
                                          bool skipDeleted = true) const = 0;
};

class AcDbTextStyleTable : public AcDbSymbolTable {
public:
    virtual Acad::ErrorStatus newIterator(AcDbTextStyleTableIterator*& iterator, bool atBeginning = true,
                                          bool skipDeleted = true) const = 0;
};

class AcDbDatabase {
public:
    virtual ~AcDbDatabase() = default;
    // Both tables are returned through reference parameters and default to read mode.
    virtual Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead) = 0;
    virtual Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead) = 0;
};

class AcDbHostApplicationServices {
public:
    virtual ~AcDbHostApplicationServices() = default;
    // The database of the current drawing; null while no drawing is open.
    virtual AcDbDatabase* workingDatabase() const = 0;
};

// workingDatabase() may return null, so check it before opening any table.
ARXHOST_API AcDbHostApplicationServices* acdbHostApplicationServices();

// ---------------------------------------------------------------------------
// Windows and the message filter

ARXHOST_API CMDIFrameWnd* acedGetAcadFrame();
// Returns a framework window object; adsw_acadMainWnd returns a raw handle instead.
ARXHOST_API CWnd* acedGetAcadDwgView();
ARXHOST_API HWND adsw_acadMainWnd();

// A filter receives the message by pointer and returns a bool.
typedef bool (*AcedFilterWinMsgFn)(MSG* pMsg);
// Registration and removal take the same function pointer.
ARXHOST_API bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn pfn);
ARXHOST_API bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn pfn);

// ---------------------------------------------------------------------------
// Profiles

class AcApProfileManager {
public:
    virtual ~AcApProfileManager() = default;
    // Fills the caller's vector with profile names and returns an int.
    virtual int ProfileListNames(std::vector<std::wstring>& names) = 0;
    // The new name comes first and the source profile second.
    virtual Acad::ErrorStatus ProfileCopy(const wchar_t* newProfileName, const wchar_t* oldProfileName,
                                          const wchar_t* newProfileDescription) = 0;
    virtual Acad::ErrorStatus ProfileSetCurrent(const wchar_t* profileName) = 0;
};

// Entry point to the profile interface above.
ARXHOST_API AcApProfileManager* acProfileManagerPtr();
