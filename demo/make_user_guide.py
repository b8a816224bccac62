#!/usr/bin/env python3
"""Writes Docs/UserGuide.pdf, the demo product's user guide: a one-page PDF drawn from plain text."""
import pathlib

LINES = [
    (20, "VNX-318RB User Guide"),
    (12, ""),
    (12, "This is the demo product's user guide. A real product ships its own document"),
    (12, "and names it in the settings file ([Product] UserGuide)."),
    (12, ""),
    (14, "Setting up the device"),
    (12, "1. Connect the computer to the device with the Ethernet cable."),
    (12, "2. Plug in the power adapter and wait until the Power LED stays lit."),
    (12, "3. Start the setup wizard. It finds the device on the network;"),
    (12, "   log in with the device password (the demo device uses: vorta)."),
    (12, "4. Choose Access Point or AP Client, then the LAN address and the wireless settings."),
    (12, "5. Save or print the summary at the end."),
]


def content_stream():
    parts = ["BT", "72 760 Td"]
    for size, text in LINES:
        escaped = text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
        parts.append(f"/F1 {size} Tf ({escaped}) Tj 0 -{size + 8} Td")
    parts.append("ET")
    return "\n".join(parts).encode("latin-1")


def build():
    stream = content_stream()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


if __name__ == "__main__":
    target = pathlib.Path(__file__).resolve().parent / "Docs" / "UserGuide.pdf"
    target.write_bytes(build())
