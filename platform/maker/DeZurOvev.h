// DeZurOvev.dll: the maker's base library — message boxes, version records and the
// QxMfcEx base classes.
//
// Some members of these classes are defined and exported by Zembrika.arx, not by this
// library: the copy constructors and copy assignments, CStrFunLib::DblToStr/IntToStr
// and the CFileVersion getters. They are marked ZK_MODULE_API. The library exports the
// rest (DEZUROVEV_API) together with each class's virtual table, which the module's
// copy constructors need.
#pragma once

#include "platform/framework/cstring.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(DEZUROVEV_BUILD)
#define DEZUROVEV_API __declspec(dllexport)
#define DEZUROVEV_CLASS __declspec(dllexport)
#define ZK_MODULE_API
#else
#define DEZUROVEV_API __declspec(dllimport)
#define DEZUROVEV_CLASS
#if defined(ZEMBRIKA_BUILD)
#define ZK_MODULE_API __declspec(dllexport)
#else
#define ZK_MODULE_API __declspec(dllimport)
#endif
#endif

namespace DeZurOvev {

// Icon types of MessageInfo.
enum : int { kIconNone = 0, kIconWarning = 1, kIconError = 2, kIconQuestion = 3, kIconInformation = 4 };

// Shows `text` in a message box owned by the host's main window, captioned "提示".
// `iconType` is one of the kIcon values (others show no icon); `buttons` is a Windows
// button set (MB_OK 0 ... MB_RETRYCANCEL 5; others give OK). Returns the button
// pressed (IDOK, IDCANCEL, IDYES, ...). Goes through the host, so scripted runs record
// the box and answer it with its default button.
DEZUROVEV_API int MessageInfo(const wchar_t* text, int iconType, int buttons);

}  // namespace DeZurOvev

namespace QxMfcEx {

class DEZUROVEV_CLASS CQxObject {
public:
    DEZUROVEV_API CQxObject();
    ZK_MODULE_API CQxObject(const CQxObject& other);
    ZK_MODULE_API CQxObject& operator=(const CQxObject& other);
    DEZUROVEV_API virtual ~CQxObject();
};

class DEZUROVEV_CLASS CQxModule : public CQxObject {
public:
    DEZUROVEV_API CQxModule();
    ZK_MODULE_API CQxModule(const CQxModule& other);
    ZK_MODULE_API CQxModule& operator=(const CQxModule& other);
    DEZUROVEV_API ~CQxModule() override;

    HMODULE m_hModule;  // not owned
    CString m_strName;
    CString m_strPath;
};

// A file's version record. The record's bytes live in a pool of the library that lasts
// as long as the library is loaded, so an object copied member by member stays valid
// and no two objects ever free the same bytes.
class DEZUROVEV_CLASS CFileVersion {
public:
    DEZUROVEV_API CFileVersion();
    ZK_MODULE_API CFileVersion(const CFileVersion& other);
    ZK_MODULE_API CFileVersion& operator=(const CFileVersion& other);
    DEZUROVEV_API virtual ~CFileVersion();

    // TRUE when the file has a version record, which is now the one read.
    DEZUROVEV_API BOOL Open(const wchar_t* path);
    // The version record of a loaded module.
    DEZUROVEV_API BOOL Open(HMODULE module);
    DEZUROVEV_API void Close();

    // One string of the record: "\StringFileInfo\<language><code page>\<key>".
    // langCodePage holds the language in its high word and the code page in its low
    // word (0x080404B0); 0 takes the record's first translation. Empty when absent.
    DEZUROVEV_API CString QueryValue(const wchar_t* key, DWORD langCodePage = 0) const;

    ZK_MODULE_API CString GetFileDescription() const;
    ZK_MODULE_API CString GetFileVersion() const;
    ZK_MODULE_API CString GetInternalName() const;
    ZK_MODULE_API CString GetCompanyName() const;
    ZK_MODULE_API CString GetLegalCopyright() const;
    ZK_MODULE_API CString GetOriginalFilename() const;
    ZK_MODULE_API CString GetProductName() const;
    ZK_MODULE_API CString GetProductVersion() const;

    const BYTE* m_pVersionData;  // in the library's pool; null when nothing is open
    DWORD m_dwVersionSize;
};

class DEZUROVEV_CLASS CQxTrace {
public:
    DEZUROVEV_API CQxTrace();
    ZK_MODULE_API CQxTrace(const CQxTrace& other);
    ZK_MODULE_API CQxTrace& operator=(const CQxTrace& other);
    DEZUROVEV_API virtual ~CQxTrace();

    uint64_t m_nChannel;
    int32_t m_nLevel;
};

class DEZUROVEV_CLASS CQxFileIO {
public:
    DEZUROVEV_API CQxFileIO();
    ZK_MODULE_API CQxFileIO(const CQxFileIO& other);
    ZK_MODULE_API CQxFileIO& operator=(const CQxFileIO& other);
    DEZUROVEV_API virtual ~CQxFileIO();

    uint64_t m_nPosition;
    int32_t m_nMode;
    std::vector<std::wstring> m_lines;
    int32_t m_nCurLine;
};

struct CQxRuntimeClass {
    CQxRuntimeClass() = default;
    ZK_MODULE_API CQxRuntimeClass(const CQxRuntimeClass& other);
    ZK_MODULE_API CQxRuntimeClass& operator=(const CQxRuntimeClass& other);

    uint64_t m_words[4] = {};
};

}  // namespace QxMfcEx

class DEZUROVEV_CLASS CStrFunLib {
public:
    DEZUROVEV_API CStrFunLib();
    ZK_MODULE_API CStrFunLib(const CStrFunLib& other);
    ZK_MODULE_API CStrFunLib& operator=(const CStrFunLib& other);
    DEZUROVEV_API virtual ~CStrFunLib();

    // "%f": six digits after the point.
    ZK_MODULE_API static CString DblToStr(double value);
    // "%d".
    ZK_MODULE_API static CString IntToStr(int value);
};
