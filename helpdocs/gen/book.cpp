/*
 * Builds a compiled-help project folder from Page objects. Each page gathers HTML body text and a
 * list of its headings through Heading and the markup helpers, and Pictures::Img checks that a
 * picture exists and remembers it. WriteBook then writes the stylesheet, every page, the pictures
 * used, the contents and index sitemaps and the project file. The project file's [FILES] list
 * names every file written, so the help compiler packs them all.
 */
#include "helpdocs/gen/book.h"

#include "helpdocs/gen/text.h"

#include <filesystem>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The same folder name is used in each img src and for the output folder, so the relative links
// resolve.
constexpr char kImageFolder[] = "img";

// The CJK font is the one the build machine installs (fonts-wqy-microhei); WeasyPrint
// embeds it, and a help viewer falls back to its own.
constexpr char kStyle[] = R"css(@page { size: A4; margin: 18mm 16mm 20mm 16mm;
  @top-right { content: string(chapter); font-size: 8.5pt; color: #567; } }
body { font-family: "WenQuanYi Micro Hei", "SimSun", "宋体", sans-serif; font-size: 10.5pt; line-height: 1.55; }
h1 { string-set: chapter content(); font-size: 18pt; border-bottom: 2px solid #345; padding-bottom: 4px; page-break-before: always; }
h1.cover { font-size: 24pt; border: none; margin-top: 40mm; page-break-before: avoid; }
h2 { font-size: 14pt; color: #234; margin-top: 1.4em; }
h3 { font-size: 11.5pt; color: #234; }
h2, h3 { page-break-after: avoid; }
table { border-collapse: collapse; width: 100%; margin: 0.5em 0 1em; }
th, td { border: 1px solid #9aa; padding: 2px 5px; vertical-align: top; text-align: left; }
th { background: #e4eaf0; }
tr { page-break-inside: avoid; }
code { font-family: "WenQuanYi Micro Hei Mono", monospace; white-space: nowrap; }
img { vertical-align: middle; }
td { overflow-wrap: anywhere; }
table.pics td:first-child { width: 24px; text-align: center; }
p.note { color: #444; font-size: 9.5pt; }
)css";

// The title is escaped here, but the body goes in unchanged because it is already built from
// escaped pieces. manual.css is linked by a relative path and WriteBook writes it beside the
// pages.
std::string Frame(const Page& page)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=utf-8\">\n<title>" + Escape(page.title) +
           "</title><link rel=\"stylesheet\" href=\"manual.css\"></head>\n<body>\n" + page.body + "</body></html>\n";
}

std::string Object(const std::string& name, const std::string& local)
{
    return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + Escape(name) +
           "\"><param name=\"Local\" value=\"" + Escape(local) + "\"></OBJECT>\n";
}

// Page intro.htm with anchor setup gives intro.htm#setup, and an empty anchor gives the page
// alone.
std::string Local(const Page& page, const std::string& anchor)
{
    return anchor.empty() ? page.file : page.file + "#" + anchor;
}

std::string SitemapHead()
{
    return "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML><HEAD><meta http-equiv=\"Content-Type\" "
           "content=\"text/html; charset=utf-8\"></HEAD><BODY>\n<UL>\n";
}

std::string Contents(const std::vector<Page>& pages)
{
    std::string out = SitemapHead();
    for (const Page& page : pages) {
        out += Object(page.title, page.file);
        // Section levels 2, 3, 2 give a <UL>, an entry, a <UL>, an entry, a </UL> and an entry,
        // and the last </UL> closes at the page's end. Level 1 stays beside the page entry.
        int open = 0;  // lists opened below the chapter
        for (const Section& section : page.sections) {
            const int depth = section.level - 1;
            for (; open < depth; ++open) out += "<UL>\n";
            for (; open > depth; --open) out += "</UL>\n";
            out += Object(section.title, Local(page, section.anchor));
        }
        for (; open > 0; --open) out += "</UL>\n";
    }
    return out + "</UL>\n</BODY></HTML>\n";
}

std::string Index(const std::vector<Page>& pages)
{
    // The multimap keeps duplicates, so a word on two pages gives two entries. It sorts by the
    // bytes of the string, not by locale.
    std::multimap<std::string, std::string> words;  // sorted by word
    for (const Page& page : pages)
        for (const Keyword& keyword : page.keywords) words.emplace(keyword.word, Local(page, keyword.anchor));
    std::string out = SitemapHead();
    for (const auto& [word, local] : words) out += Object(word, local);
    return out + "</UL>\n</BODY></HTML>\n";
}

}  // namespace

void Page::Heading(int level, const std::string& anchor, const std::string& text)
{
    const std::string tag = "h" + std::to_string(level);
    // The anchor goes into the id unescaped; only the text is escaped. Each heading is also
    // recorded for the contents file.
    body += "<" + tag + " id=\"" + anchor + "\">" + Escape(text) + "</" + tag + ">\n";
    sections.push_back({anchor, text, level});
}

std::string Pictures::Img(const std::string& file, const std::string& alt)
{
    // A missing picture stops the build with an exception, instead of leaving a broken image in
    // the book.
    if (!fs::exists(fs::path(m_folder) / file)) throw std::runtime_error("the build made no picture " + file);
    m_used.insert(file);
    return "<img src=\"" + std::string(kImageFolder) + "/" + file + "\" alt=\"" + Escape(alt) + "\">";
}

std::string Para(const std::string& text)
{
    return "<p>" + Escape(text) + "</p>\n";
}

std::string Code(const std::string& text)
{
    return "<code>" + Escape(text) + "</code>";
}

std::string Table(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                  const std::string& cssClass)
{
    // Header cells are escaped, but row cells go in as they are, so they can hold the output of
    // Code or Img.
    std::string out = cssClass.empty() ? "<table>\n<tr>" : "<table class=\"" + cssClass + "\">\n<tr>";
    for (const std::string& cell : head) out += "<th>" + Escape(cell) + "</th>";
    out += "</tr>\n";
    for (const auto& row : rows) {
        out += "<tr>";
        for (const std::string& cell : row) out += "<td>" + cell + "</td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

std::string List(const std::vector<std::string>& items)
{
    std::string out = "<ul>\n";
    // Items go in unescaped, as table cells do, so callers must escape plain text themselves.
    for (const std::string& item : items) out += "<li>" + item + "</li>\n";
    return out + "</ul>\n";
}

void WriteBook(const std::string& folder, const std::string& title, const std::vector<Page>& pages,
               const Pictures& pictures)
{
    const fs::path out(folder);
    // This also creates the output folder itself.
    fs::create_directories(out / kImageFolder);
    WriteFile((out / "manual.css").string(), kStyle);
    std::string files = "manual.css\n";
    for (const Page& page : pages) {
        WriteFile((out / page.file).string(), Frame(page));
        files += page.file + "\n";
    }
    for (const std::string& picture : pictures.Used()) {
        // A picture name that contains a subfolder, such as tools/a.png, needs that folder to
        // exist before the copy.
        fs::create_directories((out / kImageFolder / picture).parent_path());
        fs::copy_file(fs::path(pictures.Folder()) / picture, out / kImageFolder / picture,
                      fs::copy_options::overwrite_existing);
        files += std::string(kImageFolder) + "/" + picture + "\n";
    }
    WriteFile((out / "book.hhc").string(), Contents(pages));
    WriteFile((out / "book.hhk").string(), Index(pages));
    // The first page becomes the default topic.
    WriteFile((out / "book.hhp").string(),
              "[OPTIONS]\nCompiled file=book.chm\nContents file=book.hhc\nIndex file=book.hhk\nDefault topic=" +
                  pages.front().file + "\nTitle=" + title + "\nLanguage=0x804\n\n[FILES]\n" + files);
}
