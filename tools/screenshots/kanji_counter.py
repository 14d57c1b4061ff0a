"""テキストファイルの文字を種類ごとに数える小さな道具。

使い方: python3 kanji_counter.py 文書.txt [--top 10]
"""
import argparse
import collections
import unicodedata
from pathlib import Path

# 文字の種類: Unicode の名前の先頭で見分ける
KINDS = {
    "CJK UNIFIED": "漢字",
    "HIRAGANA": "ひらがな",
    "KATAKANA": "カタカナ",
    "FULLWIDTH": "全角英数",
}


def kind_of(ch: str) -> str:
    name = unicodedata.name(ch, "")
    for prefix, kind in KINDS.items():
        if name.startswith(prefix):
            return kind
    return "ASCII" if ch.isascii() else "その他"


def count(path: Path) -> collections.Counter:
    text = path.read_text(encoding="utf-8")
    return collections.Counter(kind_of(ch) for ch in text if not ch.isspace())


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("file", type=Path)
    parser.add_argument("--top", type=int, default=10)
    args = parser.parse_args()
    counts = count(args.file)
    total = sum(counts.values()) or 1
    for kind, n in counts.most_common(args.top):
        print(f"{kind:　<6}{n:>8,d}  {100 * n / total:5.1f}%")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
