"""XML database files: records of fields, per-difficulty values spread over three keys.

Five files at the root of the tree, each <KElo> with one <Data> per record; a record's
first child <desc_> is its name and every other child is a field holding its value as
text (the game converts the text to a number where it needs one). A field with no
value is left out rather than written empty, since an empty element stores nothing.

Per-difficulty keys carry the prefixes "n_" (normal), "e_" (easy) and "h_" (hard); the
game looks up hard, then easy, then normal. Every prefixed key here is written with
all three. A Tiered(normal, easy, hard) value becomes the three prefixed keys; any other value is written under the plain key.

To add a record, add an entry to the table of its database; to add a key, add it to
the entry (or to the shared defaults the entry is built from). Key order inside a
record is the order of the entry.
"""

import math

from .xmldoc import XmlWriter, number_text

DIFFICULTY_PREFIXES = ("n_", "e_", "h_")


class Tiered:
    """One value per difficulty: normal, easy and hard."""

    def __init__(self, normal, easy, hard):
        self.values = (normal, easy, hard)

    def scaled(self, factor):
        return Tiered(*(_scale_like(v, factor) for v in self.values))


def _scale_like(value, factor):
    scaled = value * factor
    return int(round(scaled)) if isinstance(value, int) else round(scaled, 3)


def tiered(normal, easy_factor=0.85, hard_factor=1.2):
    """normal on normal, scaled down on easy and up on hard (ints stay whole)."""
    return Tiered(normal, _scale_like(normal, easy_factor), _scale_like(normal, hard_factor))


def same(value):
    """A per-difficulty key with one value on every difficulty."""
    return Tiered(value, value, value)


def db_text(value):
    if isinstance(value, bool):
        raise TypeError("databases hold no booleans; write 0 or 1")
    if isinstance(value, int):
        return "%d" % value
    if isinstance(value, float):
        if not math.isfinite(value):
            raise ValueError("database values must be finite")
        return number_text(value) if float(value).is_integer() else repr(value)
    if isinstance(value, str):
        return value
    raise TypeError("no database text for %r" % (value,))


def record_fields(fields):
    """(key, text) pairs of a record entry, with Tiered values spread over the prefixes."""
    out = []
    for key, value in fields.items():
        if isinstance(value, Tiered):
            out.extend((p + key, db_text(v)) for p, v in zip(DIFFICULTY_PREFIXES, value.values))
        elif value is None or value == "":
            continue
        else:
            out.append((key, db_text(value)))
    return out


def database_bytes(records):
    """records: (name, fields dict) pairs in file order; names must be unique."""
    names = [name for name, _ in records]
    if len(set(names)) != len(names):
        raise ValueError("duplicate record names in a database")
    x = XmlWriter()
    with x.element("KElo"):
        for name, fields in records:
            with x.element("Data"):
                x.leaf("desc_", name)
                for key, text in record_fields(fields):
                    x.leaf(key, text)
    return x.bytes()
