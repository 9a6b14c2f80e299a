/*
 * Reads the working database's dimension-style and text-style tables into name and object-id
 * lists, then finds the entry that the matching system variable names. Each public function opens
 * its table for read and hands it to ReadTable. ReadTable takes ownership through Opened, so the
 * table is closed on every return. CurrentIndex then picks the current entry from the filled list.
 */
#include "scalebar/styles.h"

#include "core/helpers.h"

#include <cwctype>
#include <memory>

namespace {

// Tables and records handed out by the database are closed, never deleted.
struct Closer {
    // Tables and records are opened objects of the database, so releasing them means close(). The
    // iterator, held by a plain unique_ptr, is deleted instead.
    void operator()(AcDbObject* object) const { object->close(); }
};
template <class T>
using Opened = std::unique_ptr<T, Closer>;

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The overloads pick the filter by record type at compile time: every dimension style is kept, and
// text styles that are shape files are dropped.
bool Skipped(const AcDbDimStyleTableRecord&)
{
    return false;
}

bool Skipped(const AcDbTextStyleTableRecord& record)
{
    return record.isShapeFile();
}

template <class Table, class Iterator, class Record>
void ReadTable(Table* rawTable, std::vector<CAcadStyle>& styles)
{
    const Opened<Table> table(rawTable);
    Iterator* rawIterator = nullptr;
    // If no iterator can be made, the table is still closed because Opened already owns it.
    if (table->newIterator(rawIterator, true, true) != Acad::eOk || !rawIterator)
        return;
    const std::unique_ptr<Iterator> iterator(rawIterator);
    for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) {
        Record* rawRecord = nullptr;
        // A record that cannot be opened, or whose name cannot be read, is skipped and the walk
        // goes on.
        if (iterator->getRecord(rawRecord, AcDb::kForRead, false) != Acad::eOk || !rawRecord)
            continue;
        const Opened<Record> record(rawRecord);
        const wchar_t* name = nullptr;
        if (Skipped(*record) || record->getName(name) != Acad::eOk || !name)
            continue;
        styles.push_back({name, record->objectId()});
    }
}

int CurrentIndex(const std::vector<CAcadStyle>& styles, const wchar_t* variable)
{
    wchar_t value[256] = {};
    // Any other result from GetVarString leaves the first entry chosen, as does an empty list.
    if (GetVarString(variable, value, std::size(value)) != 5100)
        return 0;
    // The names are compared in lower case, so "STANDARD" matches "Standard". The first such entry
    // wins.
    const std::wstring wanted = Lower(value);
    for (size_t i = 0; i < styles.size(); ++i) {
        if (Lower(styles[i].strName) == wanted)
            return static_cast<int>(i);
    }
    return 0;
}

AcDbDatabase* WorkingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

int GetDimStyles(std::vector<CAcadStyle>& styles)
{
    // The list is cleared first, so a missing database or table leaves it empty, and the function
    // returns 0.
    styles.clear();
    AcDbDatabase* database = WorkingDatabase();
    AcDbDimStyleTable* table = nullptr;
    if (!database || database->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return 0;
    ReadTable<AcDbDimStyleTable, AcDbDimStyleTableIterator, AcDbDimStyleTableRecord>(table, styles);
    return CurrentIndex(styles, L"DIMSTYLE");
}

int GetTextStyles(std::vector<CAcadStyle>& styles)
{
    styles.clear();
    AcDbDatabase* database = WorkingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (!database || database->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return 0;
    ReadTable<AcDbTextStyleTable, AcDbTextStyleTableIterator, AcDbTextStyleTableRecord>(table, styles);
    return CurrentIndex(styles, L"TEXTSTYLE");
}
