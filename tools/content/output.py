"""The content tree on disk: files are written only when their bytes change."""

import os


class Output:
    """Writes files under root; a file whose bytes are unchanged is left alone."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.written = []
        self.unchanged = []

    def path(self, rel):
        parts = rel.replace("\\", "/").split("/")
        if os.path.isabs(rel) or any(p in ("", ".", "..") for p in parts):
            raise ValueError("content path must stay inside the tree: %r" % rel)
        return os.path.join(self.root, *parts)

    def write(self, rel, data):
        """Returns True when the file was (re)written."""
        full = self.path(rel)
        try:
            with open(full, "rb") as f:
                if f.read() == data:
                    self.unchanged.append(rel)
                    return False
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(full), exist_ok=True)
        tmp = full + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, full)
        self.written.append(rel)
        return True
