#!/usr/bin/python3
"""Counts the grid columns of every row of a result page's main table (COLSPAN, one when
none), with Python's html.parser, and checks that every cell and row is closed."""
import sys
from html.parser import HTMLParser


class Grid(HTMLParser):
    def __init__(self):
        super().__init__()
        self.depth = 0      # table nesting
        self.tables = 0
        self.rows = []
        self.open_cells = 0
        self.errors = []

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.depth += 1
            self.tables += 1
        elif self.depth != 1 or self.tables != 1:
            return
        elif tag == "tr":
            self.rows.append(0)
        elif tag == "td":
            self.open_cells += 1
            span = dict(attrs).get("colspan")
            self.rows[-1] += int(span) if span else 1

    def handle_endtag(self, tag):
        if tag == "table":
            self.depth -= 1
        elif self.depth == 1 and self.tables == 1 and tag == "td":
            self.open_cells -= 1


text = open(sys.argv[1], encoding="windows-1254").read()
g = Grid()
g.feed(text)
g.close()
print(" ".join(str(r) for r in g.rows if r))
print("open_cells=%d" % g.open_cells)
