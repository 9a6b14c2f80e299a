// The working database: each drawing's dimension-style and text-style tables, opened
// and closed as records are, so that a test can see that everything opened was closed.
#include "host/internal.h"

#include <cstring>

namespace zkhost {

namespace {

// Kind fills bits 20 to 23 of an object id, between the drawing serial and the index.
enum Kind : intptr_t { kDimTable = 1, kTextTable = 2, kDimRecord = 3, kTextRecord = 4 };

AcDbObjectId MakeId(int serial, Kind kind, size_t index)
{
    // For example, serial 2, kDimRecord and index 0 give 0x2000000 | 0x300000 | 1 = 0x2300001. The
    // +1 keeps index 0 from producing a zero low field. Indices of 2^20 - 1 or more would spill
    // into the kind bits.
    return AcDbObjectId((static_cast<intptr_t>(serial) << 24) | (kind << 20) | static_cast<intptr_t>(index + 1));
}

// Opened objects are the host's heap objects: close() counts them back and deletes them.
template <class Base>
class Opened : public Base {
public:
    // Construction raises the open-object count and close() lowers it, so each object must be
    // heap-allocated and unused after close().
    explicit Opened(AcDbObjectId id) : m_id(id)
    {
        if (Host* h = Current()) ++h->openObjects;
    }
    AcDbObjectId objectId() const override { return m_id; }
    Acad::ErrorStatus close() override
    {
        if (Host* h = Current()) --h->openObjects;
        delete this;
        return Acad::eOk;
    }

private:
    AcDbObjectId m_id;
};

template <class Base>
class NamedRecord : public Opened<Base> {
public:
    NamedRecord(AcDbObjectId id, std::wstring name) : Opened<Base>(id), m_name(std::move(name)) {}
    // This overload returns a pointer into the record, valid until close(). The non-const overload
    // returns a fresh acutNewString copy and reports eNullPtr if that copy is null.
    Acad::ErrorStatus getName(const wchar_t*& name) const override
    {
        name = m_name.c_str();
        return Acad::eOk;
    }
    Acad::ErrorStatus getName(wchar_t*& name) const override
    {
        name = acutNewString(m_name.c_str());
        return name ? Acad::eOk : Acad::eNullPtr;
    }

private:
    std::wstring m_name;
};

using DimRecord = NamedRecord<AcDbDimStyleTableRecord>;

class TextRecord : public NamedRecord<AcDbTextStyleTableRecord> {
public:
    TextRecord(AcDbObjectId id, const TextStyle& style) : NamedRecord(id, style.name), m_shape(style.shapeFile) {}
    bool isShapeFile() const override { return m_shape; }

private:
    bool m_shape;
};

// The document is looked up by serial on every call, so once a drawing closes, its tables and
// iterators see nullptr.
const DrawingStyles* StylesOf(int serial)
{
    Document* doc = FindDocument(serial);
    return doc ? &doc->styles : nullptr;
}

// Walks a snapshot of the names, so that the drawing may close while the iterator lives.
template <class Base, class Record>
class Iterator : public Base {
public:
    Iterator(int serial, Kind kind, size_t count) : m_serial(serial), m_kind(kind), m_count(count) {}
    // Starting at the end positions on the last entry. An empty table gives position 0, which
    // equals the count, so done() is already true. The skip-deleted flag is ignored.
    void start(bool atBeginning, bool) override { m_pos = atBeginning ? 0 : (m_count ? m_count - 1 : 0); }
    bool done() const override { return m_pos >= m_count; }
    // Stepping back from 0 jumps to m_count so done() turns true. For example, with count 3,
    // start(false) gives 2, then 1, then 0, then 3.
    void step(bool forward, bool) override
    {
        if (forward) ++m_pos;
        else m_pos = m_pos == 0 ? m_count : m_pos - 1;
    }
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const override
    {
        if (done()) return Acad::eInvalidInput;
        id = MakeId(m_serial, m_kind, m_pos);
        return Acad::eOk;
    }
    // The styles are fetched again here, so a closed drawing gives eInvalidInput. A table that
    // shrank below the position gives eKeyNotFound.
    Acad::ErrorStatus getRecord(Record*& record, AcDb::OpenMode, bool) const override
    {
        record = nullptr;
        const DrawingStyles* styles = StylesOf(m_serial);
        if (!styles || done()) return Acad::eInvalidInput;
        record = MakeRecord(*styles);
        return record ? Acad::eOk : Acad::eKeyNotFound;
    }

private:
    Record* MakeRecord(const DrawingStyles& styles) const;

    int m_serial;
    Kind m_kind;
    size_t m_count;
    size_t m_pos = 0;
};

template <>
AcDbDimStyleTableRecord* Iterator<AcDbDimStyleTableIterator, AcDbDimStyleTableRecord>::MakeRecord(
    const DrawingStyles& styles) const
{
    if (m_pos >= styles.dimStyles.size()) return nullptr;
    // The record id matches the id getRecordId reports for the same position.
    return new DimRecord(MakeId(m_serial, m_kind, m_pos), styles.dimStyles[m_pos]);  // deleted by close()
}

template <>
AcDbTextStyleTableRecord* Iterator<AcDbTextStyleTableIterator, AcDbTextStyleTableRecord>::MakeRecord(
    const DrawingStyles& styles) const
{
    if (m_pos >= styles.textStyles.size()) return nullptr;
    return new TextRecord(MakeId(m_serial, m_kind, m_pos), styles.textStyles[m_pos]);  // deleted by close()
}

class DimTable : public Opened<AcDbDimStyleTable> {
public:
    explicit DimTable(int serial) : Opened(MakeId(serial, kDimTable, 0)), m_serial(serial) {}
    // The iterator is sized from the style count at creation time. eInvalidContext means the
    // drawing no longer exists.
    Acad::ErrorStatus newIterator(AcDbDimStyleTableIterator*& it, bool atBeginning, bool skipDeleted) const override
    {
        const DrawingStyles* styles = StylesOf(m_serial);
        if (!styles) return Acad::eInvalidContext;
        it = new Iterator<AcDbDimStyleTableIterator, AcDbDimStyleTableRecord>(m_serial, kDimRecord, styles->dimStyles.size());
        it->start(atBeginning, skipDeleted);
        return Acad::eOk;
    }

private:
    int m_serial;
};

class TextTable : public Opened<AcDbTextStyleTable> {
public:
    explicit TextTable(int serial) : Opened(MakeId(serial, kTextTable, 0)), m_serial(serial) {}
    Acad::ErrorStatus newIterator(AcDbTextStyleTableIterator*& it, bool atBeginning, bool skipDeleted) const override
    {
        const DrawingStyles* styles = StylesOf(m_serial);
        if (!styles) return Acad::eInvalidContext;
        it = new Iterator<AcDbTextStyleTableIterator, AcDbTextStyleTableRecord>(m_serial, kTextRecord, styles->textStyles.size());
        it->start(atBeginning, skipDeleted);
        return Acad::eOk;
    }

private:
    int m_serial;
};

class HostDatabase : public AcDbDatabase {
public:
    explicit HostDatabase(int serial) : m_serial(serial) {}
    // Each call builds a new table object only while the drawing with this serial exists.
    // Otherwise table is null and the result is eNotInDatabase.
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode) override
    {
        table = FindDocument(m_serial) ? new DimTable(m_serial) : nullptr;  // deleted by close()
        return table ? Acad::eOk : Acad::eNotInDatabase;
    }
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode) override
    {
        table = FindDocument(m_serial) ? new TextTable(m_serial) : nullptr;  // deleted by close()
        return table ? Acad::eOk : Acad::eNotInDatabase;
    }

private:
    int m_serial;
};

class HostServices : public AcDbHostApplicationServices {
public:
    // The current document wins over the active one. With neither, or with no host, the result is
    // nullptr.
    AcDbDatabase* workingDatabase() const override
    {
        Host* h = Current();
        if (!h) return nullptr;
        Document* doc = h->curDoc ? h->curDoc : h->activeDoc;
        return doc ? doc->database.get() : nullptr;
    }
};

HostServices g_services;

}  // namespace

// Each document's database remembers only its serial and reaches its styles through FindDocument.
std::unique_ptr<AcDbDatabase> MakeDatabase(int documentSerial) { return std::make_unique<HostDatabase>(documentSerial); }

}  // namespace zkhost

AcDbHostApplicationServices* acdbHostApplicationServices() { return &zkhost::g_services; }
