// Construction and destruction of the base classes. Their members hold no resources
// (CFileVersion's bytes belong to the library's pool), so the module's member-wise
// copies and these destructors never release anything twice.
#include "platform/maker/DeZurOvev.h"

namespace QxMfcEx {

CQxObject::CQxObject() = default;
CQxObject::~CQxObject() = default;

CQxModule::CQxModule() : m_hModule(nullptr) {}
CQxModule::~CQxModule() = default;

CQxTrace::CQxTrace() : m_nChannel(0), m_nLevel(0) {}
CQxTrace::~CQxTrace() = default;

CQxFileIO::CQxFileIO() : m_nPosition(0), m_nMode(0), m_nCurLine(0) {}
CQxFileIO::~CQxFileIO() = default;

}  // namespace QxMfcEx

CStrFunLib::CStrFunLib() = default;
CStrFunLib::~CStrFunLib() = default;
