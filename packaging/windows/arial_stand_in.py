#!/usr/bin/python3
"""Writes Liberation Sans (fonts-liberation), made to Arial's metrics, under
Arial's names into a folder, for the Wine prefix the Windows build's tests
run in: Wine has no Arial, which every Windows has and the editors ask for.

    arial_stand_in.py FONTS_FOLDER
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

SOURCE = Path("/usr/share/fonts/truetype/liberation")
STYLES = {"Regular": "arial.ttf", "Bold": "arialbd.ttf", "Italic": "ariali.ttf",
          "BoldItalic": "arialbi.ttf"}

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
for style, name in STYLES.items():
    font = TTFont(SOURCE / f"LiberationSans-{style}.ttf")
    for record in font["name"].names:
        text = record.toUnicode()
        if "Liberation Sans" in text or "LiberationSans" in text:
            record.string = text.replace("Liberation Sans", "Arial").replace("LiberationSans", "Arial")
    font.save(out / name)
