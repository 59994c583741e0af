#!/usr/bin/env python3
"""Writes CHESBAY.RPL, the demo traffic tncsim replays: half an hour around the Chesapeake Bay.

All call signs are invented for the demo. The positions use the plain, compressed and Mic-E
forms the station decodes; each encoded report is decoded again here by the station's rules
and compared, so that a mistake in an encoder stops the script instead of reaching the file.

    python3 make_chesbay.py > CHESBAY.RPL
"""

import math
import random
import sys

LOOP_S = 1800
rng = random.Random(808)
out = []  # (time, monitor line)


def emit(t, line):
    assert 0 <= t < LOOP_S, t
    assert "\r" not in line and "\n" not in line
    assert all(32 <= ord(c) < 127 for c in line), line
    out.append((round(t, 1), line))


# ---- Position texts ------------------------------------------------------------------------


def lat_text(lat):
    d = int(abs(lat))
    m = (abs(lat) - d) * 60
    return "%02d%05.2f%s" % (d, m, "N" if lat >= 0 else "S")


def lon_text(lon_w):
    d = int(abs(lon_w))
    m = (abs(lon_w) - d) * 60
    return "%03d%05.2f%s" % (d, m, "W" if lon_w >= 0 else "E")


def plain(lat, lon_w, table, symbol):
    return lat_text(lat) + table + lon_text(lon_w) + symbol


def check_plain(info):
    """The station's test: type + stamp make 8 characters, then N/S at 16 and E/W at 26."""
    stamped = info if info[0] in "@/*" else info[0] + "151200z" + info[1:]
    pair = (stamped[15] + stamped[25]).upper()
    assert pair in ("NE", "NW", "SE", "SW"), info


def base91(value):
    return "".join(chr(33 + d) for d in (value // 8281, value % 8281 // 91, value % 91))


def compressed(lat, lon_w, table, symbol):
    y = round((90 + lat) * 4186)
    x = round((180 + lon_w) * 2093)
    text = table + base91(y) + base91(x) + "$" + symbol
    # Decoded again as the station does it: Y / 4186 - 90, X / 2093 - 180.
    dy = sum((ord(c) - 33) * 91 ** (2 - i) for i, c in enumerate(text[1:4]))
    dx = sum((ord(c) - 33) * 91 ** (2 - i) for i, c in enumerate(text[4:7]))
    assert abs(dy / 4186 - 90 - lat) < 0.001 and abs(dx / 2093 - 180 - lon_w) < 0.001
    return text


def mic_e(lat, lon_w, speed_kt, course, symbol, table, message, tag="`"):
    """Destination and information field of a Mic-E report (north, west, no offset below 100)."""
    # Bytes below a blank would be control characters in the file: nudge the values.
    lat_min = (lat - int(lat)) * 60
    lon_min = (lon_w - int(lon_w)) * 60
    mm, hh = int(lon_min), int(round((lon_min - int(lon_min)) * 100))
    if hh >= 100:
        mm, hh = mm + 1, 0
    hh = max(hh, 4)
    speed_kt = max(int(speed_kt), 40)
    course = int(course) % 360
    if course % 100 < 4:
        course += 4
    if (speed_kt % 10) * 10 + course // 100 < 4:
        speed_kt += 1
    lat_hundredths = int(round(lat_min * 100))
    digits = "%02d%02d%02d" % (int(lat), lat_hundredths // 100, lat_hundredths % 100)
    bits = {"Off duty..": (0, 0, 0), "Enroute...": (0, 0, 1), "In Service": (0, 1, 0),
            "Returning.": (0, 1, 1)}[message]
    dest = ""
    for i, d in enumerate(digits):
        # A digit carries flag 1, a letter P..Y flag 0: message bits, then N, no offset, W.
        flag = bits[i] if i < 3 else (0, 1, 0)[i - 3]
        dest += d if flag else chr(ord("P") + int(d))
    deg = int(lon_w)
    assert 10 <= deg <= 99
    info = (tag + chr(deg + 28) + chr(mm + 88 if mm < 10 else mm + 28) + chr(hh + 28) +
            chr(speed_kt // 10 + 28) + chr((speed_kt % 10) * 10 + course // 100 + 28) +
            chr(course % 100 + 28) + symbol + table)
    # Decoded again by the station's rules.
    lat_digits = "".join(chr(ord(c) - 32) if c > "9" else c for c in dest)
    assert lat_digits == digits
    text = "0" + "%02d" % (ord(info[1]) - 28) + "%02d" % (ord(info[2]) - 28) + "." + \
        "%02d" % (ord(info[3]) - 28) + "W"
    if text[3] == "6":
        text = text[:3] + "0" + text[4:]
    assert text == lon_text(deg + (mm + hh / 100) / 60)[:9], (text, lon_w)
    sp, dc, se = ("%02d" % (ord(c) - 28) for c in info[4:7])
    assert dc[1] + se == "%03d" % course and sp + dc[0] == "%03d" % speed_kt
    return dest, info


def nmea_rmc(lat, lon_w, speed_kt, course):
    lat_d, lon_d = int(lat), int(lon_w)
    body = "GPRMC,{{HMS}},A,%02d%07.4f,N,%03d%07.4f,W,%05.1f,%05.1f,{{DMY}},011.0,W" % (
        lat_d, (lat - lat_d) * 60, lon_d, (lon_w - lon_d) * 60, speed_kt, course)
    return "$" + body + "*{{CS}}"


# ---- Geography -----------------------------------------------------------------------------


def distance_nmi(a, b):
    dlat = (b[0] - a[0]) * 60
    dlon = (b[1] - a[1]) * 60 * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(dlat, dlon)


def course_deg(a, b):
    # West-positive longitudes: going east means the longitude gets smaller.
    dlat = b[0] - a[0]
    dlon_east = (a[1] - b[1]) * math.cos(math.radians((a[0] + b[0]) / 2))
    return (math.degrees(math.atan2(dlon_east, dlat)) + 360) % 360


def along(route, nmi):
    """The point `nmi` nautical miles along a route of (lat, lon_w) points, and its course."""
    for a, b in zip(route, route[1:]):
        leg = distance_nmi(a, b)
        if nmi <= leg:
            f = nmi / leg
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f), course_deg(a, b)
        nmi -= leg
    a, b = route[-2], route[-1]
    return b, course_deg(a, b)


# Roads, as (latitude, west longitude) points.
I95_BALT_DC = [(39.285, 76.640), (39.225, 76.700), (39.160, 76.760), (39.080, 76.850),
               (39.010, 76.920), (38.950, 76.960), (38.905, 77.010)]
US50_ANNAP_BAY = [(39.160, 76.630), (39.070, 76.580), (38.995, 76.530), (38.985, 76.470),
                  (38.995, 76.390), (38.975, 76.310), (38.950, 76.200), (38.880, 76.120),
                  (38.780, 76.070)]
US13_SALIS_NORF = [(38.360, 75.600), (38.210, 75.690), (38.080, 75.570), (37.930, 75.560),
                   (37.720, 75.780), (37.500, 75.860), (37.270, 75.970), (37.130, 76.010),
                   (37.020, 76.080), (36.920, 76.120), (36.870, 76.200), (36.850, 76.290)]
US50_EASTON_SALIS = [(38.780, 76.070), (38.640, 76.060), (38.560, 76.070), (38.480, 75.880),
                     (38.430, 75.760), (38.370, 75.630)]
I64_NORF_WMBG = [(36.860, 76.280), (36.930, 76.300), (36.990, 76.330), (37.030, 76.380),
                 (37.080, 76.480), (37.160, 76.570), (37.250, 76.660), (37.275, 76.720)]
BAY_BOAT = [(38.960, 76.440), (38.900, 76.420), (38.820, 76.410), (38.740, 76.420),
            (38.660, 76.430)]

# Digipeater paths as the frames show them when heard.
PATHS_NORTH = ["N3XQD-1*,WIDE2-1", "RELAY*,WIDE", "W3XQB-1*,WIDE2-1", "WIDE1*", ""]
PATHS_SOUTH = ["W4XQN-1*,WIDE2-1", "RELAY*,WIDE", "W3XQS-1,W4XQN-1*", ""]


def header(call, dest, path):
    return call + ">" + dest + ("," + path if path else "")


# ---- Stations ------------------------------------------------------------------------------

# Digipeaters: an ID beacon and a position with PHG every 10 minutes.
DIGIS = [
    ("N3XQD-1", 38.9813, 76.4915, "Annapolis", "PHG5360"),
    ("W3XQB-1", 39.3021, 76.6115, "Baltimore", "PHG7560"),
    ("W3XQS-1", 38.3660, 75.5993, "Salisbury", "PHG5530"),
    ("W4XQN-1", 36.8508, 76.2859, "Norfolk", "PHG6660"),
    ("N3XQK-1", 38.9710, 76.2460, "Kent Island", "PHG4330"),
]
for i, (call, lat, lon, town, phg) in enumerate(DIGIS):
    for k in range(3):
        t = 20 + i * 37 + k * 600
        emit(t, header(call, "ID", "") + ":" + call + "/R RELAY/D " + call + "/B")
        info = "!" + plain(lat, lon, "/", "#") + phg + "/" + town + " digi RELAY WIDE TRACE"
        check_plain(info)
        emit(t + 4, header(call, "BEACON", "") + ":" + info)

# Home stations: a position every 10 minutes (some plain, some compressed), a status now and then.
HOMES = [
    ("KB3XQE", 39.2037, 76.8610, "-", "Columbia, Md.", "plain", ">Monitoring 147.105"),
    ("N3XQF", 39.1626, 76.6247, "-", "Glen Burnie", "compressed", ">QRV 146.52 simplex"),
    ("W3XQG", 38.7743, 76.0763, "-", "Easton", "plain", ">Eastern Shore net Tue 2000"),
    ("KC3XQH", 38.5632, 76.0788, "-", "Cambridge", "compressed", None),
    ("W4XQI", 36.8529, 75.9780, "-", "Virginia Beach", "plain", ">Looking for contacts"),
    ("KD4XQJ", 37.0299, 76.3452, "-", "Hampton", "plain", None),
    ("N4XQK", 37.2707, 76.7075, "-", "Williamsburg", "compressed", ">VEXA 808 at the museum"),
    ("W3XQL", 39.1582, 75.5244, "-", "Dover, Del.", "plain", None),
    ("K3XQM", 38.9426, 76.7302, "-", "Bowie", "compressed", ">ARES member, on standby"),
    ("N3XQN", 38.3196, 76.4545, "-", "Solomons", "plain", None),
    ("W3XQO", 38.9072, 77.0369, "-", "Washington", "plain", ">Capitol Hill QTH"),
]
for i, (call, lat, lon, sym, town, form, status) in enumerate(HOMES):
    for k in range(3):
        t = 50 + i * 45 + k * 600 + rng.uniform(0, 20)
        path = rng.choice(PATHS_SOUTH if lat < 37.5 else PATHS_NORTH)
        if form == "plain":
            info = "=" + plain(lat, lon, "/", sym) + "VEXA 808 " + town
            check_plain(info)
        else:
            info = "=" + compressed(lat, lon, "/", sym) + town
        emit(t, header(call, "VEXA", path) + ":" + info)
    if status:
        emit(300 + i * 97, header(call, "VEXA", rng.choice(PATHS_NORTH)) + ":" + status)

# A newcomer who has not set his call yet: status only, no position.
emit(777, header("NOCALL", "VEXA", "RELAY*,WIDE") + ":>NewUser-808-")

# Weather stations: a complete report every 5 minutes.
WX = [
    ("W3XQW", 39.2856, 76.6106, 270, 8, 68, 55, 10142, "Inner Harbor"),
    ("KC3XQX", 38.6940, 76.5330, 200, 12, 71, 72, 10136, "Chesapeake Beach"),
    ("W4XQY", 36.8920, 76.2600, 180, 6, 75, 80, 10129, "Norfolk"),
]
for i, (call, lat, lon, wdir, wspd, temp, hum, baro, town) in enumerate(WX):
    rain = 0
    for k in range(6):
        t = 90 + i * 61 + k * 300
        d = (wdir + rng.randint(-20, 20)) % 360
        s = max(0, wspd + rng.randint(-3, 3))
        g = s + rng.randint(2, 8)
        rain += rng.choice([0, 0, 1])
        info = ("@{{DHM}}z" + plain(lat, lon, "/", "_") + "%03d/%03dg%03dt%03dr%03dp%03dP%03dh%02db%05d"
                % (d, s, g, temp + k // 3, rain, rain + 3, rain, hum, baro - k))
        played = info.replace("{{DHM}}", "151200")
        assert played.index("_") == 26 and played[34] in "tg/"
        emit(t, header(call, "WX", rng.choice(PATHS_SOUTH if lat < 37.5 else PATHS_NORTH)) + ":" + info)
    emit(200 + i * 300, header(call, "WX", "") + ":>" + town + " weather, every 5 minutes")


# Mobiles: a position every 2 minutes along their roads.
def drive(call, dest_kind, route, speed_kt, symbol, start_t, period_s, paths, **kw):
    t, nmi = start_t, 0.0
    while t < LOOP_S - 5:
        (lat, lon), crs = along(route, nmi)
        spd = speed_kt + rng.randint(-4, 4)
        path = rng.choice(paths)
        if dest_kind == "mic-e":
            dest, info = mic_e(lat, lon, spd, crs, symbol, "/", kw.get("message", "Enroute..."),
                               kw.get("tag", "`"))
            emit(t, header(call, dest, path) + ":" + info)
        elif dest_kind == "plain":
            info = "!" + plain(lat, lon, "/", symbol) + "%03d/%03d" % (round(crs) % 360, spd) + kw.get("comment", "")
            check_plain(info)
            emit(t, header(call, "VEXA", path) + ":" + info)
        elif dest_kind == "stamped":
            info = "@{{DHM}}z" + plain(lat, lon, "/", symbol) + "%03d/%03d" % (round(crs) % 360, spd) + kw.get("comment", "")
            emit(t, header(call, "VEXA", path) + ":" + info)
        elif dest_kind == "compressed":
            info = "=" + compressed(lat, lon, "/", symbol) + "%03d/%03d" % (round(crs) % 360, spd) + kw.get("comment", "")
            emit(t, header(call, "VEXA", path) + ":" + info)
        elif dest_kind == "nmea":
            emit(t, header(call, "GPS", path) + ":" + nmea_rmc(lat, lon, spd, crs))
        nmi += speed_kt * period_s / 3600
        t += period_s + rng.uniform(-5, 5)


drive("N3XQM-9", "mic-e", US50_ANNAP_BAY, 52, ">", 15, 120, PATHS_NORTH)
drive("KB3XQP-9", "plain", I95_BALT_DC, 55, ">", 40, 120, PATHS_NORTH, comment="/I-95 to DC")
drive("W4XQR-7", "compressed", US13_SALIS_NORF, 50, ">", 65, 150, PATHS_SOUTH,
      comment=" Route 13 southbound")
drive("K3XQT-14", "mic-e", US50_EASTON_SALIS, 48, "k", 100, 120, PATHS_NORTH, tag="'",
      message="In Service")
drive("N4XQU-9", "nmea", I64_NORF_WMBG, 54, ">", 30, 120, PATHS_SOUTH)
drive("KC3XQV-8", "stamped", BAY_BOAT, 7, "Y", 80, 180, PATHS_NORTH, comment=" Sailing south")

# Objects and an item.
emit(140, header("N3XQD-1", "VEXA", "") +
     ":;HAMFEST  *{{DHM}}z" + plain(38.9790, 76.5570, "/", "E") + "Annapolis hamfest Sat 0800")
emit(1040, header("N3XQD-1", "VEXA", "") +
     ":;HAMFEST  *{{DHM}}z" + plain(38.9790, 76.5570, "/", "E") + "Annapolis hamfest Sat 0800")
emit(1700, header("N3XQD-1", "VEXA", "") +
     ":;HAMFEST  _{{DHM}}z" + plain(38.9790, 76.5570, "/", "E") + "Hamfest over, thanks all")
emit(260, header("W3XQB-1", "VEXA", "") +
     ":;147.105MD*{{DHM}}z" + plain(39.0880, 76.7610, "/", "r") + "T107.2 +600 ARES net Tue")
emit(1160, header("W3XQB-1", "VEXA", "") +
     ":;147.105MD*{{DHM}}z" + plain(39.0880, 76.7610, "/", "r") + "T107.2 +600 ARES net Tue")
emit(610, header("KB3XQP-9", "VEXA", "RELAY*,WIDE") +
     ":)ACCIDENT!" + plain(39.1480, 76.7700, "\\", "!") + "Two lanes closed I-95 nb")

# Messages with their acknowledgements, and a bulletin.
emit(420, header("KB3XQE", "VEXA", "N3XQD-1*") + "::N3XQF    :Going to the hamfest Saturday?{12")
emit(431, header("N3XQF", "VEXA", "N3XQD-1*") + "::KB3XQE   :ack12")
emit(455, header("N3XQF", "VEXA", "N3XQD-1*") + "::KB3XQE   :Yes, see you at the gate at 8{7")
emit(467, header("KB3XQE", "VEXA", "N3XQD-1*") + "::N3XQF    :ack7")
emit(880, header("W4XQI", "VEXA", "W4XQN-1*") + "::KD4XQJ   :QSY 145.73 for the net?{3")
emit(940, header("W4XQI", "VEXA", "W4XQN-1*") + "::KD4XQJ   :QSY 145.73 for the net?{3")
emit(951, header("KD4XQJ", "VEXA", "W4XQN-1*") + "::W4XQI    :ack3")
emit(1250, header("W3XQB-1", "VEXA", "") + "::BLN1     :Chesapeake ARES net Tuesday 2000 on 147.105")
emit(1262, header("W3XQB-1", "VEXA", "") + "::BLN2     :Skywarn spotters stand by, storms after 1800")

# Odds and ends: a grid-square report, telemetry, a query.
emit(700, header("W3XQZ", "VEXA", "N3XQK-1*") + ":[FM18mx]Portable on the Eastern Shore")
emit(1400, header("W3XQS-1", "BEACON", "") + ":T#041,132,045,201,017,090,00010110")
emit(1500, header("K3XQM", "VEXA", "RELAY*,WIDE") + ":?VEXA?")

out.sort()
print("# CHESBAY.RPL - demo traffic for tncsim: half an hour around the Chesapeake Bay, looped.")
print("# Every call sign is invented for the demo. Written by make_chesbay.py; each line is the")
print("# time in seconds from the start of the loop and the monitor line a TNC prints.")
print("LOOP %d" % LOOP_S)
for t, line in out:
    print("%.1f %s" % (t, line))
n_stations = len({l.split(">")[0] for _, l in out})
print("# %d lines from %d stations" % (len(out), n_stations), file=sys.stderr)
