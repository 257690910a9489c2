#!/usr/bin/env python3
"""Writes the tiny metafile fixtures of the picture loader tests.

Qt cannot write WMF or EMF, so these few files are built here record by
record. Each picture is a red left half and a blue right half, drawn with a
null pen, so a test can tell the size, the colours and the left from the right.
Run from this folder; the outputs are committed beside it.
"""
import struct

RED, BLUE = 0x0000FF, 0xFF0000  # COLORREF is 0x00BBGGRR


def wmf_record(function, *params):
    words = [p & 0xFFFF for p in params]
    return struct.pack('<IH%dH' % len(words), 3 + len(words), function, *words)


def wmf_brush(colour):
    # META_CREATEBRUSHINDIRECT: BS_SOLID, COLORREF as two words, hatch
    return wmf_record(0x02FC, 0, colour & 0xFFFF, colour >> 16, 0)


def wmf_text(x, y, text, face=b'Arial', italic=0):
    # META_CREATEFONTINDIRECT (1/6 of an inch at 576 units an inch),
    # META_SELECTOBJECT, META_TEXTOUT, META_DELETEOBJECT: the font takes
    # object slot 2, after the pen and the brush
    face = face.ljust(32, b'\0')
    font = struct.pack('<hhhhhBBBBBBBB', -96, 0, 0, 0, 400, italic, 0, 0, 0, 0, 0, 0, 0) + face
    text = text + (b'\0' if len(text) % 2 else b'')
    return [
        struct.pack('<IH', 3 + len(font) // 2, 0x02FB) + font,
        wmf_record(0x012D, 2),
        struct.pack('<IHH', 3 + 1 + len(text) // 2 + 2, 0x0521, len(text.rstrip(b'\0'))) + text
        + struct.pack('<hh', y, x),
        wmf_record(0x01F0, 2),
    ]


def wmf_bitmap(x, y, width, height):
    # META_STRETCHDIB of a 2 x 2 24-bit DIB, white and green, stretched over
    # the rectangle; SRCCOPY, DIB_RGB_COLORS
    header = struct.pack('<IiiHHIIiiII', 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
    rows = (b'\xff\xff\xff\x00\xff\x00' + b'\0\0') * 2
    dib = header + rows
    params = struct.pack('<IHhhhhhhhh', 0x00CC0020, 0, 2, 2, 0, 0, height, width, y, x)
    return [struct.pack('<IH', 3 + (len(params) + len(dib)) // 2, 0x0F43) + params + dib]


def wmf_pattern_brush(width, height):
    # META_DIBCREATEPATTERNBRUSH, BS_DIBPATTERN, DIB_RGB_COLORS, of a 24-bit
    # DIB of the given size holding 2 x 2 pixels
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, 0, 0, 0, 0, 0)
    pixels = (b'\xff\x00\x00\x00\xff\x00' + b'\0\0') * 2
    body = struct.pack('<HH', 5, 0) + header + pixels
    return [struct.pack('<IH', 3 + len(body) // 2, 0x0142) + body]


def wmf_body(width, height, extra=(), objects=2):
    half = width // 2
    records = [
        wmf_record(0x020B, 0, 0),                       # SETWINDOWORG y, x
        wmf_record(0x020C, height, width),              # SETWINDOWEXT y, x
        wmf_record(0x02FA, 5, 0, 0, 0, 0),              # CREATEPENINDIRECT PS_NULL -> 0
        wmf_record(0x012D, 0),                          # SELECTOBJECT 0
        wmf_brush(RED),                                 # -> 1
        wmf_record(0x012D, 1),
        wmf_record(0x041B, height, half, 0, 0),         # RECTANGLE b, r, t, l
        wmf_record(0x01F0, 1),                          # DELETEOBJECT 1
        wmf_brush(BLUE),                                # -> 1 again
        wmf_record(0x012D, 1),
        wmf_record(0x041B, height, width, 0, half),
        *extra,
        wmf_record(0x0000),                             # EOF
    ]
    body = b''.join(records)
    largest = max(len(r) for r in records) // 2
    header = struct.pack('<HHHIHIH', 1, 9, 0x0300, 9 + len(body) // 2, objects, largest, 0)
    return header + body


def placeable_header(width, height, inch):
    words = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, width, height, inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack('<H', words):
        checksum ^= word
    return words + struct.pack('<H', checksum)


def emf_record(kind, payload):
    return struct.pack('<II', kind, 8 + len(payload)) + payload


def emf(width_px, height_px, clipped=False):
    half = width_px // 2
    records = []
    if clipped:
        # a clipping rectangle and a clip path, both around the whole picture
        records.append(emf_record(30, struct.pack('<iiii', 0, 0, width_px, height_px)))  # INTERSECTCLIPRECT
        records.append(emf_record(59, b''))                                               # BEGINPATH
        records.append(emf_record(27, struct.pack('<ii', 0, 0)))                          # MOVETOEX
        for x, y in ((width_px, 0), (width_px, height_px), (0, height_px)):
            records.append(emf_record(54, struct.pack('<ii', x, y)))                      # LINETO
        records.append(emf_record(61, b''))                                               # CLOSEFIGURE
        records.append(emf_record(60, b''))                                               # ENDPATH
        records.append(emf_record(67, struct.pack('<I', 1)))                              # SELECTCLIPPATH RGN_AND
    def brush(index, colour):
        records.append(emf_record(39, struct.pack('<IIII', index, 0, colour, 0)))
    records.append(emf_record(37, struct.pack('<I', 0x80000008)))   # SELECTOBJECT NULL_PEN
    brush(1, RED)
    records.append(emf_record(37, struct.pack('<I', 1)))
    records.append(emf_record(43, struct.pack('<iiii', 0, 0, half, height_px)))
    records.append(emf_record(40, struct.pack('<I', 1)))            # DELETEOBJECT
    brush(1, BLUE)
    records.append(emf_record(37, struct.pack('<I', 1)))
    records.append(emf_record(43, struct.pack('<iiii', half, 0, width_px, height_px)))
    records.append(emf_record(14, struct.pack('<III', 0, 16, 20)))  # EOF
    body = b''.join(records)
    header_size = 108
    total = header_size + len(body)
    # frame in 0.01 mm at 96 dpi: 2540 per 96 pixels
    frame = (0, 0, width_px * 2540 // 96, height_px * 2540 // 96)
    header = struct.pack('<II4i4iIIIIHHIIIii ii III ii'.replace(' ', ''),
                         1, header_size,
                         0, 0, width_px - 1, height_px - 1,
                         *frame,
                         0x464D4520, 0x00010000, total, len(records) + 1, 2, 0,
                         0, 0, 0,
                         1920, 1080, 508, 286,
                         0, 0, 0,
                         508000, 286000)
    assert len(header) == header_size
    return header + body


with open('halves.wmf', 'wb') as f:
    # 1200 x 600 units at 576 units per inch: 200 x 100 pixels at 96 dpi
    f.write(placeable_header(1200, 600, 576) + wmf_body(1200, 600))
with open('halves_text.wmf', 'wb') as f:
    # a line of black text across the middle, and one in italics below it
    lines = wmf_text(100, 250, b'Lumivex halves') + wmf_text(100, 450, b'in italics', b'Times New Roman', 1)
    f.write(placeable_header(1200, 600, 576) + wmf_body(1200, 600, lines, objects=3))
with open('halves_bitmap.wmf', 'wb') as f:
    # a bitmap over the top left quarter
    f.write(placeable_header(1200, 600, 576) + wmf_body(1200, 600, wmf_bitmap(0, 0, 600, 300)))
with open('hostile/pattern_brush_of_width_zero.wmf', 'wb') as f:
    # libwmf divides by the pattern's width when it fills with it: SIGFPE
    fill = wmf_pattern_brush(0, 2) + [wmf_record(0x012D, 2), wmf_record(0x041B, 600, 1200, 0, 0)]
    f.write(placeable_header(1200, 600, 576) + wmf_body(1200, 600, fill, objects=3))
with open('halves_no_placeable_header.wmf', 'wb') as f:
    f.write(wmf_body(120, 60))
with open('halves.emf', 'wb') as f:
    f.write(emf(192, 96))
with open('halves_clipped.emf', 'wb') as f:
    f.write(emf(192, 96, clipped=True))
