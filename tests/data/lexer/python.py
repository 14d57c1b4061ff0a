#!/usr/bin/env python3
"""Inventory report.

Counts items by kind.
"""
from collections import Counter
import os.path as osp


@dataclass(frozen=True)
class Item:
    name: str
    weight: float = 1.5e-3

    def label(self, width=10) -> str:
        # TODO: wrap long names
        return f"{self.name!r:>{width}} ({self.weight:.2f} kg)"


def report(items, *, limit=0x10):
    counts = Counter(i.name for i in items if i.weight > 0)
    text = '''first
second'''
    raw = r"\d+\s*" + b'\x00'.decode()
    return [len(k) ** 2 for k, v in counts.items() if v and not k.startswith("_")][:limit], text, raw, None, True
