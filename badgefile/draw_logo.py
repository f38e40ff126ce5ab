"""Draws the Quorvane logo (QuorvaneLogo.png beside this script).

The logo is committed; run this script only to redraw it. It needs Pillow and
the DejaVu Sans Bold font.
"""
import os

from PIL import Image, ImageDraw, ImageFont

W, H = 1479, 765
SCALE = 2  # draw large, then shrink for smooth edges
INK = (28, 52, 86, 255)
ACCENT = (240, 128, 30, 255)
NODE = (28, 52, 86, 255)


def main():
    img = Image.new("RGBA", (W * SCALE, H * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = SCALE

    # The mark: a two-storey frame in an oblique view, its swayed shape in accent.
    def p(x, y):
        return (x * s, y * s)

    base = [(120, 640), (420, 640), (520, 560), (220, 560)]
    height = 210
    levels = [[(x, y - k * height) for (x, y) in base] for k in range(3)]
    sway = [0, 45, 110]
    swayed = [[(x + sway[k], y) for (x, y) in lvl] for k, lvl in enumerate(levels)]

    def frame(pts, colour, width):
        for k in range(3):
            for i in range(4):
                a, b = pts[k][i], pts[k][(i + 1) % 4]
                if k > 0:
                    d.line([p(*a), p(*b)], fill=colour, width=width * s)
                if k < 2:
                    d.line([p(*pts[k][i]), p(*pts[k + 1][i])], fill=colour, width=width * s)

    frame(swayed, ACCENT, 9)
    frame(levels, INK, 16)
    for lvl in levels:
        for (x, y) in lvl:
            r = 17
            d.ellipse([p(x - r, y - r), p(x + r, y + r)], fill=NODE)
    # A shell slab on each floor.
    for lvl in levels[1:]:
        d.polygon([p(*q) for q in lvl], fill=(60, 150, 200, 90))

    # The name, as large as fits between the mark and the right edge.
    bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    size = 200
    while True:
        font = ImageFont.truetype(bold, size * s)
        left, top, right, bottom = d.textbbox((0, 0), "Quorvane", font=font)
        if right - left <= (W - 700) * s:
            break
        size -= 4
    d.text(p(680, 250), "Quorvane", font=font, fill=INK)
    small = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 54 * s)
    d.text(p(690, 450), "structural models in 3-D", font=small, fill=(70, 90, 120, 255))

    img = img.resize((W, H), Image.LANCZOS)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "QuorvaneLogo.png")
    img.save(out, optimize=True)
    print(out, os.path.getsize(out), "bytes")


if __name__ == "__main__":
    main()
