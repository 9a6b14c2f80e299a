// The help book: chapter pages in HTML, the pictures they show, and the files that make
// the same pages a compiled help file (project, contents tree, index).
#pragma once

#include <set>
#include <string>
#include <vector>

struct Section {
    std::string anchor;  // id inside the page
    std::string title;
    int level = 2;       // 2: a section of the chapter, 3: one below
};

struct Keyword {
    std::string word;
    std::string anchor;  // id inside the page
};

struct Page {
    std::string file;  // e.g. "toolbars.htm"
    std::string title;
    std::string body;  // HTML inside <body>, the chapter heading included
    std::vector<Section> sections;
    std::vector<Keyword> keywords;

    // Appends a heading with an anchor and lists it in the contents tree.
    void Heading(int level, const std::string& anchor, const std::string& title);
    void Add(const std::string& html) { body += html; }
};

// The build's pictures, copied beside the pages as they are used.
class Pictures {
public:
    explicit Pictures(std::string folder) : m_folder(std::move(folder)) {}
    // An <img> of that file of the picture folder; throws when the build made no such picture.
    std::string Img(const std::string& file, const std::string& alt);
    // The icon of a resource id, as the build renders it before making the icon file: a
    // PNG with its transparency, which both the PDF and the help viewer show as drawn.
    std::string Icon(int id, const std::string& alt) { return Img("png/i" + std::to_string(id) + ".png", alt); }
    // A menu picture of the icon library by its name, the same way (the library's own
    // bitmaps are black where the menu shows through).
    std::string MenuPicture(const std::string& name, const std::string& alt) { return Img("png/" + name + ".png", alt); }
    const std::set<std::string>& Used() const { return m_used; }
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::set<std::string> m_used;
};

// HTML pieces; texts are escaped here, cells are HTML already.
std::string Para(const std::string& text);
std::string Code(const std::string& text);
std::string Table(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                  const std::string& cssClass = "");
std::string List(const std::vector<std::string>& items);  // items are HTML

// Writes the pages, the style sheet, the pictures used, and the compiled-help project
// "book.hhp" with its contents "book.hhc" and index "book.hhk", into `folder`.
void WriteBook(const std::string& folder, const std::string& title, const std::vector<Page>& pages,
               const Pictures& pictures);
