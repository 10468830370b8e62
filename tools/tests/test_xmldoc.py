#!/usr/bin/env python3
"""The XML writer."""

import unittest
import xml.etree.ElementTree as ET

import content_tree  # noqa: F401 (puts tools/ on the path)
from content import xmldoc


class XmlWriter(unittest.TestCase):
    def test_xml_writer_output_parses_with_escapes_and_order(self):
        x = xmldoc.XmlWriter()
        with x.element("KElo"):
            with x.element("Data", [("b", "2"), ("a", 'q"<&>')]):
                x.leaf("desc_", "chr_1up & <friends>")
                x.leaf("empty")
                x.leaf("n", 3, {"k": 1})
        data = x.bytes()
        root = ET.fromstring(data)
        record = root.find("Data")
        self.assertEqual(root.tag, "KElo")
        self.assertEqual(list(record.attrib.items()), [("b", "2"), ("a", 'q"<&>')])
        self.assertEqual([c.tag for c in record], ["desc_", "empty", "n"])
        self.assertEqual(record.find("desc_").text, "chr_1up & <friends>")
        self.assertIsNone(record.find("empty").text)
        self.assertEqual((record.find("n").text, record.find("n").get("k")), ("3", "1"))
        self.assertLess(data.index(b'b="2"'), data.index(b"a="))

        open_one = xmldoc.XmlWriter()
        open_one.start("KElo")
        with self.assertRaises(ValueError):
            open_one.bytes()


if __name__ == "__main__":
    unittest.main()
