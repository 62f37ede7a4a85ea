#!/usr/bin/env python3
"""Draws the viewer's image set as SVG files next to this script (and the application icon in
../icons). Every colour and every shape lives here, so the set stays consistent: change a colour or
a glyph, run the script, commit the files it writes.

A file is named after the image name the code asks for, plus ".svg": "icon_play_n.svg" is the image
"icon_play_n", "record_p.png.svg" the image "record_p.png". resources.cmake exposes each file at
":/images/<image name>".
"""
import math
from pathlib import Path

HERE = Path(__file__).resolve().parent
ICONS = HERE.parent / "icons"

# The dark theme: a dark grey window, lighter panels, teal accents.
WINDOW = "#202326"
FRAME_FILL = "#16181b"
FRAME_BORDER = "#353b41"
LOGO_BODY = "#3a4147"
LOGO_WORD = "#646d75"
TYRE = "#121416"
GLYPH = "#c3c9cf"
TEAL = "#2ec4b6"
TEAL_LIGHT = "#66dccf"
TEAL_DARK = "#1d8f85"
ACTIVE_BACKGROUND = "#2f353b"

# Recording kinds, by the kind word of the camera pictures.
KIND_COLOURS = {"alwa": "#43b852", "motion": "#3b8be0", "event": "#e04848"}

# Button families: the normal ("_n"), hover ("_f") and pressed ("_p") member of each button.
FAMILY_COLOURS = {"n": GLYPH, "f": TEAL_LIGHT, "p": TEAL_DARK}


def svg(width, height, body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
    defs_block = f"\n<defs>{defs}</defs>" if defs else ""
    return f"{head}{defs_block}\n{body}\n</svg>\n"


def write(name, content, folder=HERE):
    (folder / f"{name}.svg").write_text(content)


def stroke(d, colour, width=2.0):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width:g}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, colour, extra=""):
    return f'<path d="{d}" fill="{colour}"{extra}/>'


def vertical_gradient(gradient_id, top, bottom):
    return (f'<linearGradient id="{gradient_id}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


# --- Camera pictures of the recording table: a car seen from the side, front to the right, with the
# lens and its field of view at the front or at the rear, coloured by the kind of recording.

CAR_BODY = ("M1.5 12.5 V9.2 Q1.5 8 2.8 8 H5.2 L8.2 3.8 Q8.6 3.3 9.3 3.3 H14.6 Q15.3 3.3 15.8 3.8 "
            "L19 8 H21.5 Q22.8 8 22.8 9.3 V12.5 Z")
CAR_WINDOWS = "M8 8 L9.9 5 H11.6 V8 Z M12.6 8 V5 H14.4 L16.6 8 Z"
CAMERA_MARKS = {
    "front": {"lens": (15.4, 5.6), "view": "M16.4 5.6 L23.6 2.6 V8.6 Z"},
    "rear": {"lens": (8.6, 5.6), "view": "M7.6 5.6 L0.4 2.6 V8.6 Z"},
}


def car_picture(camera, kind):
    colour = KIND_COLOURS[kind]
    lens_x, lens_y = CAMERA_MARKS[camera]["lens"]
    wheels = "".join(
        f'<circle cx="{x}" cy="12.6" r="2.4" fill="{TYRE}"/><circle cx="{x}" cy="12.6" r="0.9" fill="{GLYPH}"/>'
        for x in (6.4, 17.8))
    body = "\n".join([
        fill(CAMERA_MARKS[camera]["view"], "#ffffff", ' fill-opacity="0.35"'),
        fill(CAR_BODY, colour),
        fill(CAR_WINDOWS, WINDOW),
        wheels,
        f'<circle cx="{lens_x}" cy="{lens_y}" r="1.5" fill="#ffffff"/>',
        f'<circle cx="{lens_x}" cy="{lens_y}" r="0.7" fill="{colour}"/>',
    ])
    return svg(24, 16, body)


# --- Camera logos drawn behind each video: a camera glyph and the word "FRONT" or "REAR" drawn
# with strokes (no font needed), one size for the main video ("v1") and a smaller one for the second.

LETTERS = {  # strokes on a 6 x 10 grid
    "F": "M0 10 V0 H6 M0 5 H4.8",
    "R": "M0 10 V0 H3.5 A2.5 2.5 0 0 1 3.5 5 H0 M3.2 5 L6 10",
    "O": "M0 3 A3 3 0 0 1 6 3 V7 A3 3 0 0 1 0 7 Z",
    "N": "M0 10 V0 L6 10 V0",
    "T": "M0 0 H6 M3 0 V10",
    "E": "M6 0 H0 V10 H6 M0 5 H4.8",
    "A": "M0 10 L3 0 L6 10 M1.2 6 H4.8",
}
LETTER_SCALE = 2.8
LETTER_ADVANCE = 6 * LETTER_SCALE + 7
WORD_LEFT = 56
LOGO_HEIGHT = 56
LOGO_SCALES = {"v1": 1.0, "v2": 0.64}


def camera_glyph():
    return "\n".join([
        f'<rect x="0" y="14" width="42" height="32" rx="7" fill="{LOGO_BODY}"/>',
        f'<rect x="11" y="9" width="14" height="8" rx="2" fill="{LOGO_BODY}"/>',
        f'<circle cx="22" cy="30" r="10" fill="{WINDOW}" stroke="{TEAL}" stroke-width="3"/>',
        f'<circle cx="22" cy="30" r="3.5" fill="{TEAL}"/>',
    ])


def word_mark(word):
    letters = []
    for index, letter in enumerate(word):
        x = WORD_LEFT + index * LETTER_ADVANCE
        letters.append(f'<g transform="translate({x:g} 16) scale({LETTER_SCALE})">'
                       f'{stroke(LETTERS[letter], LOGO_WORD, round(3.6 / LETTER_SCALE, 3))}</g>')
    return "\n".join(letters)


def logo(video, word):
    scale = LOGO_SCALES[video]
    natural_width = WORD_LEFT + len(word) * LETTER_ADVANCE - 7 + 4
    width, height = round(natural_width * scale), round(LOGO_HEIGHT * scale)
    body = f'<g transform="scale({scale:g})">\n{camera_glyph()}\n{word_mark(word)}\n</g>'
    return svg(width, height, body)


# --- Nine-part frames around each video ("v1" main, "v2" second): rounded corners, a thin border,
# a near-black inside. The corners keep their size; edges and centre are stretched.

FRAMES = {"v1": {"corner": 12, "radius": 10}, "v2": {"corner": 8, "radius": 6}}
EDGE_LENGTH = 4
CORNER_TRANSFORMS = {
    "top_left_corner": "",
    "top_right_corner": "translate({c} 0) scale(-1 1)",
    "bottom_left_corner": "translate(0 {c}) scale(1 -1)",
    "bottom_right_corner": "translate({c} {c}) scale(-1 -1)",
}


def frame_corner(corner, radius, transform):
    inner = radius - 0.5
    shape = fill(f"M0 {corner} V{radius} A{radius} {radius} 0 0 1 {radius} 0 H{corner} V{corner} Z", FRAME_FILL)
    border = stroke(f"M0.5 {corner} V{radius} A{inner} {inner} 0 0 1 {radius} 0.5 H{corner}", FRAME_BORDER, 1)
    return svg(corner, corner, f'<g transform="{transform.format(c=corner)}">{shape}{border}</g>')


def frame_edge(corner, horizontal, border_first):
    width, height = (EDGE_LENGTH, corner) if horizontal else (corner, EDGE_LENGTH)
    line = corner - 0.5 if not border_first else 0.5
    border = (f"M0 {line} H{width}" if horizontal else f"M{line} 0 V{height}")
    return svg(width, height, f'<rect width="{width}" height="{height}" fill="{FRAME_FILL}"/>'
               + stroke(border, FRAME_BORDER, 1).replace('stroke-linecap="round"', 'stroke-linecap="butt"'))


def frame_parts(base):
    corner, radius = FRAMES[base]["corner"], FRAMES[base]["radius"]
    parts = {f"{base}_{name}": frame_corner(corner, radius, transform)
             for name, transform in CORNER_TRANSFORMS.items()}
    parts[f"{base}_top_edge_fill"] = frame_edge(corner, True, True)
    parts[f"{base}_bottom_edge_fill"] = frame_edge(corner, True, False)
    parts[f"{base}_left_edge_fill"] = frame_edge(corner, False, True)
    parts[f"{base}_right_edge_fill"] = frame_edge(corner, False, False)
    parts[f"{base}_center_fill"] = svg(EDGE_LENGTH, EDGE_LENGTH,
                                       f'<rect width="{EDGE_LENGTH}" height="{EDGE_LENGTH}" fill="{FRAME_FILL}"/>')
    return parts


# --- Bars: the full-screen control bar, the bezel of info buttons, the eco range slider, the
# progress bars mirrored on the window icon.

def control_bar():
    defs = vertical_gradient("bar", "#2c3136", "#1d2023")
    body = '<rect width="8" height="36" fill="url(#bar)"/>' + stroke("M0 0.5 H8", "#3b4248", 1)
    return svg(8, 36, body, defs)


BEZELS = {
    "": {"top": "#363c42", "bottom": "#2b3035", "border": "#4a535b"},
    "_pressed": {"top": "#1f8f86", "bottom": "#18736c", "border": TEAL},
}
BEZEL_HEIGHT = 24
BEZEL_CAP = 8
BEZEL_CENTRE = 4


def bezel_part(part, look):
    colours = BEZELS[look]
    defs = vertical_gradient("bezel", colours["top"], colours["bottom"])
    h = BEZEL_HEIGHT
    cap = (f"M{BEZEL_CAP} 0.5 H5.5 A5 5 0 0 0 0.5 5.5 V{h - 5.5} A5 5 0 0 0 5.5 {h - 0.5} H{BEZEL_CAP}")
    if part == "center":
        body = (f'<rect width="{BEZEL_CENTRE}" height="{h}" fill="url(#bezel)"/>'
                + stroke(f"M0 0.5 H{BEZEL_CENTRE} M0 {h - 0.5} H{BEZEL_CENTRE}", colours["border"], 1))
        return svg(BEZEL_CENTRE, h, body, defs)
    flip = "" if part == "left" else f' transform="translate({BEZEL_CAP} 0) scale(-1 1)"'
    body = f'<g{flip}>{fill(cap + " Z", "url(#bezel)")}{stroke(cap, colours["border"], 1)}</g>'
    return svg(BEZEL_CAP, h, body, defs)


def eco_knob(colour, edge):
    body = (f'<rect x="1" y="1" width="12" height="18" rx="4" fill="{colour}" stroke="{edge}" stroke-width="1"/>'
            + stroke("M5 7 V13 M9 7 V13", "#ffffff", 1.2))
    return svg(14, 20, body)


PROGRESS_WIDTH = 128
PROGRESS_HEIGHT = 12
BARBER_STRIPE = 16  # divides the pole's 32-point repeat, so the moving pole joins up


def progress_bar(top, bottom):
    defs = vertical_gradient("progress", top, bottom)
    return svg(PROGRESS_WIDTH, PROGRESS_HEIGHT,
               f'<rect width="{PROGRESS_WIDTH}" height="{PROGRESS_HEIGHT}" fill="url(#progress)"/>', defs)


def barber_pole():
    width = PROGRESS_WIDTH + 32
    h = PROGRESS_HEIGHT
    stripes = "".join(
        fill(f"M{x} {h} H{x + BARBER_STRIPE / 2} L{x + BARBER_STRIPE} 0 H{x + BARBER_STRIPE / 2} Z", TEAL)
        for x in range(-BARBER_STRIPE, width, BARBER_STRIPE))
    return svg(width, h, f'<rect width="{width}" height="{h}" fill="{TEAL_DARK}"/>{stripes}')


# --- Side buttons above the right column: the recording list ("record") and the map
# ("information"); "_p" marks the panel shown, "_n" the other.

SIDE_WIDTH, SIDE_HEIGHT = 40, 28
SIDE_GLYPHS = {
    "record": lambda c: stroke("M12 9 H13 M12 14 H13 M12 19 H13", c, 2.6) + stroke("M17 9 H28 M17 14 H28 M17 19 H28", c, 2),
    "information": lambda c: fill("M20 23 C20 23 14 16.5 14 12 A6 6 0 0 1 26 12 C26 16.5 20 23 20 23 Z "
                                  "M20 9.8 A2.2 2.2 0 1 0 20 14.2 A2.2 2.2 0 1 0 20 9.8 Z", c, ' fill-rule="evenodd"'),
}


def side_button(glyph, active):
    if active:
        body = (f'<rect x="0.5" y="0.5" width="{SIDE_WIDTH - 1}" height="{SIDE_HEIGHT - 1}" rx="5" fill="{ACTIVE_BACKGROUND}"/>'
                + SIDE_GLYPHS[glyph](TEAL) + stroke(f"M8 {SIDE_HEIGHT - 1.5} H{SIDE_WIDTH - 8}", TEAL, 2))
    else:
        body = SIDE_GLYPHS[glyph](GLYPH)
    return svg(SIDE_WIDTH, SIDE_HEIGHT, body)


# --- Control buttons, each a family of normal, hover and pressed images. Play and pause sit in a
# ring and are larger; the others are 28 x 28 line glyphs.

def gear_outline():
    points = []
    teeth, outer, inner = 8, 10.5, 8
    for step in range(teeth * 4):
        angle = 2 * math.pi * step / (teeth * 4)
        radius = outer if step % 4 in (1, 2) else inner
        points.append(f"{14 + radius * math.cos(angle):.2f} {14 + radius * math.sin(angle):.2f}")
    return "M" + " L".join(points) + " Z M14 10.5 A3.5 3.5 0 1 0 14 17.5 A3.5 3.5 0 1 0 14 10.5 Z"


def ring(c):
    return f'<circle cx="18" cy="18" r="16.5" fill="none" stroke="{c}" stroke-width="1.5"/>'


CONTROL_GLYPHS = {
    "icon_play": (36, lambda c: ring(c) + fill("M14.5 11 L26 18 L14.5 25 Z", c)),
    "icon_pause": (36, lambda c: ring(c) + fill("M12.5 11 H16.5 V25 H12.5 Z M19.5 11 H23.5 V25 H19.5 Z", c)),
    "icon_backward": (28, lambda c: fill("M13 8 L4 14 L13 20 Z M23 8 L14 14 L23 20 Z", c)),
    "icon_forward": (28, lambda c: fill("M15 8 L24 14 L15 20 Z M5 8 L14 14 L5 20 Z", c)),
    "icon_speed_down": (28, lambda c: stroke("M5 20 A9 9 0 0 1 23 20 M14 20 L8.5 14", c)),
    "icon_speed_up": (28, lambda c: stroke("M5 20 A9 9 0 0 1 23 20 M14 20 L19.5 14", c)),
    "icon_size_down": (28, lambda c: stroke("M16 5 V12 H23 M16 12 L23 5 M12 23 V16 H5 M12 16 L5 23", c)),
    "icon_size_up": (28, lambda c: stroke("M16 5 H23 V12 M23 5 L16 12 M12 23 H5 V16 M5 23 L12 16", c)),
    "icon_volume_down": (28, lambda c: fill("M5 11 H9 L14 7 V21 L9 17 H5 Z", c) + stroke("M17.5 11 A4 4 0 0 1 17.5 17", c)),
    "icon_volume_up": (28, lambda c: fill("M5 11 H9 L14 7 V21 L9 17 H5 Z", c)
                       + stroke("M17.5 11 A4 4 0 0 1 17.5 17 M20 8 A8 8 0 0 1 20 20", c)),
    "icon_capture": (28, lambda c: stroke("M7 9 H21 A3 3 0 0 1 24 12 V20 A3 3 0 0 1 21 23 H7 A3 3 0 0 1 4 20 V12 "
                                          "A3 3 0 0 1 7 9 Z M10 9 L11.5 6 H16.5 L18 9 M14 12 A4 4 0 1 0 14 20 "
                                          "A4 4 0 1 0 14 12 Z", c)),
    "icon_print": (28, lambda c: stroke("M9 11 V5 H19 V11 M9 19 H6 A1.5 1.5 0 0 1 5 17.5 V12.5 A1.5 1.5 0 0 1 6.5 11 "
                                        "H21.5 A1.5 1.5 0 0 1 23 12.5 V17.5 A1.5 1.5 0 0 1 21.5 19 H19 M9 16 H19 V23 H9 Z", c)),
    "icon_fullscreen": (28, lambda c: stroke("M5 10 V5 H10 M18 5 H23 V10 M23 18 V23 H18 M10 23 H5 V18", c)),
    "icon_swap": (28, lambda c: stroke("M5 10 H21 M17 6 L21 10 L17 14 M23 18 H7 M11 14 L7 18 L11 22", c)),
    "icon_folder": (28, lambda c: stroke("M4 8 Q4 6 6 6 H11 L13 8.5 H22 Q24 8.5 24 10.5 V20 Q24 22 22 22 H6 "
                                         "Q4 22 4 20 Z", c)),
    "icon_setting": (28, lambda c: fill(gear_outline(), c, ' fill-rule="evenodd"')),
    "icon_timesetup": (28, lambda c: stroke("M14 4.5 A9.5 9.5 0 1 0 14 23.5 A9.5 9.5 0 1 0 14 4.5 Z M14 8.5 V14 L18 16.5", c)),
    "icon_close": (28, lambda c: stroke("M8 8 L20 20 M20 8 L8 20", c)),
    # Export: a tray with an arrow leaving it.
    "icon_export": (28, lambda c: stroke("M5 15 V22 H23 V15 M14 17 V5 M9 10 L14 5 L19 10", c)),
    # Export video: a strip of film with a play mark on it.
    "icon_film": (28, lambda c: stroke("M4 7 H24 V21 H4 Z M8 7 V21 M20 7 V21 M4 11 H8 M4 17 H8 M20 11 H24 M20 17 H24", c)
                  + fill("M12 10.5 L17 14 L12 17.5 Z", c)),
    # The head bar's window buttons (the window has no title bar of the platform).
    "icon_window_minimize": (28, lambda c: stroke("M8 19 H20", c)),
    "icon_window_maximize": (28, lambda c: stroke("M8 8 H20 V20 H8 Z", c)),
    "icon_window_restore": (28, lambda c: stroke("M8 11 H17 V20 H8 Z M11 11 V8 H20 V17 H17", c)),
}


# --- The application icon: a dash camera on a dark tile, its lens in the accent colour.

def application_icon():
    defs = vertical_gradient("tile", "#2b3035", "#1a1d20")
    body = "\n".join([
        '<rect x="16" y="16" width="224" height="224" rx="52" fill="url(#tile)" stroke="#3b4248" stroke-width="4"/>',
        f'<rect x="104" y="66" width="48" height="26" rx="10" fill="{LOGO_BODY}"/>',
        f'<rect x="52" y="84" width="152" height="100" rx="24" fill="{LOGO_BODY}"/>',
        f'<circle cx="128" cy="134" r="36" fill="{TYRE}" stroke="{TEAL}" stroke-width="10"/>',
        f'<circle cx="128" cy="134" r="14" fill="{TEAL_DARK}"/>',
        '<circle cx="120" cy="126" r="5" fill="#ffffff" fill-opacity="0.6"/>',
        f'<circle cx="182" cy="104" r="8" fill="{KIND_COLOURS["event"]}"/>',
    ])
    return svg(256, 256, body, defs)


def all_images():
    images = {}
    for camera in CAMERA_MARKS:
        for kind in KIND_COLOURS:
            images[f"car_{camera}_{kind}"] = car_picture(camera, kind)
    for video in LOGO_SCALES:
        for word in ("FRONT", "REAR"):
            images[f"{video}_{word.lower()}_logo"] = logo(video, word)
        images.update(frame_parts(video))
    images["bottom-background"] = control_bar()
    for look in BEZELS:
        for part in ("left", "center", "right"):
            images[f"bg_bt_info_{part}{look}.png"] = bezel_part(part, look)
    images["eco_knob_left.png"] = eco_knob(KIND_COLOURS["alwa"], "#2b7a35")
    images["eco_knob_right.png"] = eco_knob(KIND_COLOURS["event"], "#9a2c2c")
    images["eco_barFill.png"] = svg(8, 6, f'<rect width="8" height="6" fill="{TEAL}"/>')
    images["blueProgress"] = progress_bar(TEAL_LIGHT, TEAL_DARK)
    images["greyProgress"] = progress_bar("#5a6168", "#3d4247")
    images["barberProgress"] = barber_pole()
    for glyph in SIDE_GLYPHS:
        images[f"{glyph}_p.png"] = side_button(glyph, True)
        images[f"{glyph}_n.png"] = side_button(glyph, False)
    for family, (size, draw) in CONTROL_GLYPHS.items():
        for member, colour in FAMILY_COLOURS.items():
            images[f"{family}_{member}"] = svg(size, size, draw(colour))
    return images


def main():
    for stale in HERE.glob("*.svg"):
        stale.unlink()
    for name, content in all_images().items():
        write(name, content)
    write("zelvo-viewer", application_icon(), ICONS)


if __name__ == "__main__":
    main()
