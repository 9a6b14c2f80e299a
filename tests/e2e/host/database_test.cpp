// The working database: styles read from an ASCII DXF drawing, walked as a module does.
#include "support.h"

namespace hosttest {
namespace {

// Pairs of group code and value, as an ASCII DXF file holds them (with the usual indenting).
const wchar_t kDxf[] =
    L"  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n"
    L"  9\r\n$DIMSTYLE\r\n  2\r\n结构100\r\n  9\r\n$TEXTSTYLE\r\n  7\r\nHZ\r\n  0\r\nENDSEC\r\n"
    L"  0\r\nSECTION\r\n  2\r\nTABLES\r\n"
    L"  0\r\nTABLE\r\n  2\r\nSTYLE\r\n 70\r\n     4\r\n"
    L"  0\r\nSTYLE\r\n  2\r\nStandard\r\n 70\r\n     0\r\n  3\r\ntxt\r\n"
    L"  0\r\nSTYLE\r\n  2\r\nHZ\r\n 70\r\n     0\r\n  3\r\nhztxt.shx\r\n"
    L"  0\r\nSTYLE\r\n  2\r\nSYMB\r\n 70\r\n     1\r\n  3\r\nsymb.shx\r\n"
    L"  0\r\nSTYLE\r\n  2\r\n\r\n 70\r\n     1\r\n  3\r\nltypeshp.shx\r\n"
    L"  0\r\nENDTAB\r\n"
    L"  0\r\nTABLE\r\n  2\r\nDIMSTYLE\r\n 70\r\n     2\r\n"
    L"  0\r\nDIMSTYLE\r\n105\r\n27\r\n  2\r\nStandard\r\n 70\r\n     0\r\n"
    L"  0\r\nDIMSTYLE\r\n105\r\n28\r\n  2\r\n结构100\r\n 70\r\n     0\r\n"
    L"  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// Collects the working database's dimension style names in table order, opening each record for
// read and closing it again at once; if the table cannot be opened, the list comes back empty.
std::vector<std::wstring> DimStyleNames()
{
    std::vector<std::wstring> names;
    AcDbDimStyleTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return names;
    AcDbDimStyleTableIterator* it = nullptr;
    table->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
        AcDbDimStyleTableRecord* record = nullptr;
        // A record that fails to open is skipped, so the list can be shorter than the table.
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        record->getName(name);
        // The name is copied into the list before the record is closed.
        names.emplace_back(name);
        record->close();
    }
    // The iterator is the caller's to delete; the table is closed last, after every record it gave
    // out.
    delete it;
    table->close();
    return names;
}

// Text style names in table order, with " (shape)" appended for a shape-file style, so that one
// comparison checks both the name and the flag.
std::vector<std::wstring> TextStyleNames()
{
    std::vector<std::wstring> names;
    AcDbTextStyleTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return names;
    AcDbTextStyleTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbTextStyleTableRecord* record = nullptr;
        if (it->getRecord(record) != Acad::eOk) continue;
        wchar_t* name = nullptr;
        // This overload gives the caller its own copy of the name, which is released with
        // acutDelString once it has been appended.
        record->getName(name);
        names.push_back(std::wstring(name) + (record->isShapeFile() ? L" (shape)" : L""));
        acutDelString(name);
        record->close();
    }
    delete it;
    table->close();
    return names;
}

// A new drawing has two dimension styles and one text style, and the helpers leave no object open.
TEST_F(HostTest, NewDrawingHasTheDefaultStyles)
{
    EXPECT_EQ(DimStyleNames(), (std::vector<std::wstring>{L"ISO-25", L"Standard"}));
    EXPECT_EQ(TextStyleNames(), std::vector<std::wstring>{L"Standard"});
    EXPECT_EQ(hostctl::OpenDatabaseObjects(), 0);
}

TEST_F(HostTest, DxfDrawingBringsItsStylesAndCurrentOnes)
{
    // The opened DXF becomes the current drawing, so the helpers and the variables below read from
    // it.
    ASSERT_TRUE(hostctl::OpenDrawing(TempFile(L"styles.dxf", kDxf)));
    // Only the records in the file appear, in file order; the ISO-25 style of a new drawing is not
    // added.
    EXPECT_EQ(DimStyleNames(), (std::vector<std::wstring>{L"Standard", L"结构100"}));
    // SYMB keeps its shape-file flag, and the nameless shape-file entry in kDxf is not listed.
    EXPECT_EQ(TextStyleNames(), (std::vector<std::wstring>{L"Standard", L"HZ", L"SYMB (shape)"}));
    // The header's $DIMSTYLE and $TEXTSTYLE values become the drawing's DIMSTYLE and TEXTSTYLE.
    EXPECT_EQ(hostctl::GetVariable(L"DIMSTYLE"), L"结构100");
    EXPECT_EQ(hostctl::GetVariable(L"TEXTSTYLE"), L"HZ");
    EXPECT_EQ(hostctl::OpenDatabaseObjects(), 0);

    // Each drawing its own: the first one still has the defaults.
    ASSERT_TRUE(hostctl::SwitchDrawing(0));
    EXPECT_EQ(hostctl::GetVariable(L"DIMSTYLE"), L"ISO-25");
    // Drawing 0's two default dimension styles are still there.
    EXPECT_EQ(DimStyleNames().size(), 2u);
}

// The table and a record opened by hand are each counted as open until their close.
TEST_F(HostTest, OpenRecordsAreCountedUntilClosed)
{
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getDimStyleTable(table), Acad::eOk);
    AcDbDimStyleTableIterator* it = nullptr;
    ASSERT_EQ(table->newIterator(it), Acad::eOk);
    AcDbDimStyleTableRecord* record = nullptr;
    // getRecord is called without start(), so it reads the record the new iterator stands on.
    ASSERT_EQ(it->getRecord(record), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(it->getRecordId(id), Acad::eOk);
    EXPECT_EQ(record->objectId(), id);
    EXPECT_EQ(hostctl::OpenDatabaseObjects(), 2);  // the table and one record
    record->close();
    table->close();
    // The iterator is still alive here, yet the count is zero, so iterators are not counted as
    // open objects.
    EXPECT_EQ(hostctl::OpenDatabaseObjects(), 0);
    delete it;
}

TEST_F(HostTest, MalformedDxfDoesNotOpen)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
    };
    // Three broken texts: a group code that is not a number, a file cut off after a group code,
    // and a file with no EOF.
    for (const Case& c : {Case{L"code.dxf", L"  0\nSECTION\nxx\nHEADER\n  0\nEOF\n"},
                          Case{L"cut.dxf", L"  0\nSECTION\n  2\n"},
                          Case{L"noeof.dxf", L"  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n"}}) {
        EXPECT_FALSE(hostctl::OpenDrawing(TempFile(c.name, c.text))) << c.name;
    }
    // No failed open adds a drawing; only the starting one remains.
    EXPECT_EQ(hostctl::DrawingCount(), 1);
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"无效的 DXF 文件"));
}

// A plain test with no fixture, so it starts its own host with no drawing at all.
TEST(Database, NoWorkingDatabaseWithoutADrawing)
{
    hostctl::Options options;
    // A key of its own for this host, deleted again after Stop.
    options.registryKey = L"Software\\ZembrikaHostTest\\nodrawing";
    ASSERT_TRUE(hostctl::Start(options));
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    hostctl::Stop();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, options.registryKey.c_str());
}

}  // namespace
}  // namespace hosttest
