// Members of the maker's base classes that this module exports for the
// toolbox's other modules: the copies, the number formatting and the version
// record getters. Each copy takes the members in their declared order.
#include "platform/maker/DeZurOvev.h"

namespace QxMfcEx {

// CQxObject's copy constructor and assignment copy no member, so a copy starts out as if newly
// built; assignment only returns itself.
CQxObject::CQxObject(const CQxObject&) {}
CQxObject& CQxObject::operator=(const CQxObject&) { return *this; }

// The base part is copied first, through CQxObject's copy that takes nothing, and then the handle
// and the two strings.
CQxModule::CQxModule(const CQxModule& other)
    : CQxObject(other), m_hModule(other.m_hModule), m_strName(other.m_strName), m_strPath(other.m_strPath)
{
}

CQxModule& CQxModule::operator=(const CQxModule& other)
{
    // The base is assigned before the members, in the same order as the copy constructor.
    CQxObject::operator=(other);
    m_hModule = other.m_hModule;
    m_strName = other.m_strName;
    m_strPath = other.m_strPath;
    return *this;
}

// Only the version data member and its size are copied, as a pair, so the copy's size always
// describes the data it holds.
CFileVersion::CFileVersion(const CFileVersion& other)
    : m_pVersionData(other.m_pVersionData), m_dwVersionSize(other.m_dwVersionSize)
{
}

CFileVersion& CFileVersion::operator=(const CFileVersion& other)
{
    m_pVersionData = other.m_pVersionData;
    m_dwVersionSize = other.m_dwVersionSize;
    return *this;
}

// Each of the eight getters passes one standard version-resource string name to QueryValue, with 0
// as the second argument for all of them.
CString CFileVersion::GetFileDescription() const { return QueryValue(L"FileDescription", 0); }
CString CFileVersion::GetFileVersion() const { return QueryValue(L"FileVersion", 0); }
CString CFileVersion::GetInternalName() const { return QueryValue(L"InternalName", 0); }
CString CFileVersion::GetCompanyName() const { return QueryValue(L"CompanyName", 0); }
CString CFileVersion::GetLegalCopyright() const { return QueryValue(L"LegalCopyright", 0); }
CString CFileVersion::GetOriginalFilename() const { return QueryValue(L"OriginalFilename", 0); }
CString CFileVersion::GetProductName() const { return QueryValue(L"ProductName", 0); }
CString CFileVersion::GetProductVersion() const { return QueryValue(L"ProductVersion", 0); }

// A trace copy takes the source's channel and level, so it writes where the source writes and at
// the same level.
CQxTrace::CQxTrace(const CQxTrace& other) : m_nChannel(other.m_nChannel), m_nLevel(other.m_nLevel) {}

CQxTrace& CQxTrace::operator=(const CQxTrace& other)
{
    m_nChannel = other.m_nChannel;
    m_nLevel = other.m_nLevel;
    return *this;
}

// The position, mode, line list and current line index are copied together, so the copy's current
// line index points into lines taken from the same source.
CQxFileIO::CQxFileIO(const CQxFileIO& other)
    : m_nPosition(other.m_nPosition), m_nMode(other.m_nMode), m_lines(other.m_lines),
      m_nCurLine(other.m_nCurLine)
{
}

CQxFileIO& CQxFileIO::operator=(const CQxFileIO& other)
{
    m_nPosition = other.m_nPosition;
    m_nMode = other.m_nMode;
    m_lines = other.m_lines;
    m_nCurLine = other.m_nCurLine;
    return *this;
}

// Defaulting these here rather than in the class gives the member-wise copy a definition in this
// module, where it can be exported.
CQxRuntimeClass::CQxRuntimeClass(const CQxRuntimeClass& other) = default;
CQxRuntimeClass& CQxRuntimeClass::operator=(const CQxRuntimeClass& other) = default;

}  // namespace QxMfcEx

// Like CQxObject, the copy takes nothing from the other object.
CStrFunLib::CStrFunLib(const CStrFunLib&) {}
CStrFunLib& CStrFunLib::operator=(const CStrFunLib&) { return *this; }

// %f always gives six decimals: 2.5 becomes "2.500000" and 1e-7 becomes "0.000000".
CString CStrFunLib::DblToStr(double value)
{
    CString text;
    text.Format(L"%f", value);
    return text;
}

// %d gives plain decimal with a minus sign where needed: -42 becomes "-42".
CString CStrFunLib::IntToStr(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}
