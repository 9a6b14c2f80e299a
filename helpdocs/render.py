"""Renders the manual's chapter pages, in the order of pages.txt, into one PDF.

    render.py <page folder> <pdf>

One HTML source per chapter: each is laid out on its own and the pages are joined, so
the PDF and the compiled help show the same files.
"""
import sys
from pathlib import Path

from weasyprint import HTML


def main(folder, target):
    folder = Path(folder)
    names = (folder / "pages.txt").read_text(encoding="utf-8").split()
    documents = [HTML(filename=str(folder / name)).render() for name in names]
    pages = [page for document in documents for page in document.pages]
    documents[0].copy(pages).write_pdf(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: render.py <page folder> <pdf>")
    main(sys.argv[1], sys.argv[2])
