"""Indented XML text for the databases and stage maps."""

import contextlib
from xml.sax.saxutils import escape, quoteattr


def number_text(v):
    """A number as the files write it: whole values without a decimal point."""
    return str(int(v)) if float(v).is_integer() else repr(float(v))


class XmlWriter:
    """Indented XML text built element by element; attributes keep their given order.

        x = XmlWriter()
        with x.element("KElo"):
            with x.element("Data"):
                x.leaf("desc_", "chr_1up")
        data = x.bytes()
    """

    def __init__(self, indent="\t"):
        self._lines = ['<?xml version="1.0" encoding="UTF-8"?>']
        self._open = []
        self._indent = indent

    @staticmethod
    def _attrs(attrs):
        return "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in attrs)

    def _pad(self):
        return self._indent * len(self._open)

    def start(self, tag, attrs=()):
        """attrs: a dict or a sequence of (name, value) pairs."""
        items = attrs.items() if isinstance(attrs, dict) else attrs
        self._lines.append("%s<%s%s>" % (self._pad(), tag, self._attrs(items)))
        self._open.append(tag)

    def end(self):
        tag = self._open.pop()
        self._lines.append("%s</%s>" % (self._pad(), tag))

    @contextlib.contextmanager
    def element(self, tag, attrs=()):
        """with-block form of start ... end."""
        self.start(tag, attrs)
        yield self
        self.end()

    def leaf(self, tag, text=None, attrs=()):
        """An element with only text (or empty when text is None)."""
        items = attrs.items() if isinstance(attrs, dict) else attrs
        a = self._attrs(items)
        if text is None:
            self._lines.append("%s<%s%s/>" % (self._pad(), tag, a))
        else:
            self._lines.append("%s<%s%s>%s</%s>" % (self._pad(), tag, a, escape(str(text)), tag))

    def bytes(self):
        if self._open:
            raise ValueError("unclosed elements: %s" % "/".join(self._open))
        return ("\n".join(self._lines) + "\n").encode("utf-8")
