"""Every field of every structure the reader reads, found by walking a file from its header, and
six ways to change one: to 0, to all ones, to its value plus one and minus one, past its bounds,
and to another valid value of its kind. Every checksum is made again after the change (the
header's, a B-tree page's, a block's trailer and the block B-tree's size of it, a compressed RTF
stream's), so that only the field itself disagrees with the rest of the file.

A field is found once per sample (its place and what "past its bounds" and "another valid value"
are for it); each run reads the blocks it changes afresh from the undamaged sample."""
import collections
import os
import re
import struct

import layout
from layout import u16, u32

MUTATIONS = ("zero", "ones", "plus1", "minus1", "past", "other")
FAMILIES = ("f-header", "f-btpage", "f-trailer", "f-xblock", "f-slblock", "f-heap", "f-bth",
            "f-pc", "f-tc", "f-namemap", "f-rtf")
crc = None  # set by the campaign to the file's checksum

# The fields of the header and its root: (name, offset, width).
UNICODE_HEADER = (
    ("dwMagic", 0, 4), ("dwCRCPartial", 4, 4), ("wMagicClient", 8, 2), ("wVer", 10, 2),
    ("wVerClient", 12, 2), ("bPlatformCreate", 14, 1), ("bPlatformAccess", 15, 1),
    ("bidNextP", 32, 8), ("dwUnique", 40, 4), ("root.ibFileEof", 184, 8),
    ("root.ibAMapLast", 192, 8), ("root.cbAMapFree", 200, 8), ("root.cbPMapFree", 208, 8),
    ("root.nbt.bid", 216, 8), ("root.nbt.ib", 224, 8), ("root.bbt.bid", 232, 8),
    ("root.bbt.ib", 240, 8), ("root.fAMapValid", 248, 1), ("bSentinel", 512, 1),
    ("bCryptMethod", 513, 1), ("bidNextB", 516, 8), ("dwCRCFull", 524, 4))
ANSI_HEADER = (
    ("dwMagic", 0, 4), ("dwCRCPartial", 4, 4), ("wMagicClient", 8, 2), ("wVer", 10, 2),
    ("wVerClient", 12, 2), ("bPlatformCreate", 14, 1), ("bPlatformAccess", 15, 1),
    ("bidNextB", 24, 4), ("bidNextP", 28, 4), ("dwUnique", 32, 4), ("root.ibFileEof", 168, 4),
    ("root.ibAMapLast", 172, 4), ("root.cbAMapFree", 176, 4), ("root.cbPMapFree", 180, 4),
    ("root.nbt.bid", 184, 4), ("root.nbt.ib", 188, 4), ("root.bbt.bid", 192, 4),
    ("root.bbt.ib", 196, 4), ("root.fAMapValid", 200, 1), ("bSentinel", 460, 1),
    ("bCryptMethod", 461, 1))
# A B-tree page's own fields after its entries: (name, Unicode offset, ANSI offset, width;
# the ids are as wide as the file's).
PAGE_FIELDS = (("cEnt", 488, 496, 1), ("cEntMax", 489, 497, 1), ("cbEnt", 490, 498, 1),
               ("cLevel", 491, 499, 1), ("ptype", 496, 500, 1), ("ptypeRepeat", 497, 501, 1),
               ("wSig", 498, 502, 2), ("dwCRC", 500, 508, 4), ("bid", 504, 504, 0))
PROPERTY_TYPES = (0x0002, 0x0003, 0x0005, 0x000B, 0x000D, 0x0014, 0x001E, 0x001F, 0x0040,
                  0x0048, 0x0102, 0x1003, 0x101F, 0x1102)
HEAP_CLIENTS = (0x6C, 0x7C, 0x8C, 0x9C, 0xA5, 0xAC, 0xB5, 0xBC)
# Types whose table cell is a heap id (or a subnode id) of the value, not the value itself.
HEAP_VALUE_TYPES = (0x0005, 0x000D, 0x0014, 0x001E, 0x001F, 0x0040, 0x0048, 0x0102)
NAME_MAP, RTF_COMPRESSED = 0x61, 0x1009
# Types whose empty value is stored as heap id 0, with no bytes at all: a text, a binary, a list
# of texts or binaries.
EMPTY_AS_ANY = (0x001E, 0x001F, 0x0102, 0x101E, 0x101F, 0x1102)
# Lists of values of a fixed size, which heap id 0 keeps empty as well.
EMPTY_LISTS = (0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x1014, 0x1040, 0x1048)
# Types kept in a record's value slot, which a slot of 0 reads as the value 0 (false).
ZERO_IN_PLACE = (0x0002, 0x0003, 0x0004, 0x000B)
# An attachment's bytes, which its size (in its values and its table's row) bounds.
ATTACH_DATA, ATTACH_SIZE = 0x3701, 0x0E20
# A value kept in its property record whose every value of its type is one the file may state:
# a 16-bit integer (in the low half of its slot), a 32-bit integer or float, a boolean 0 or 1.
STATED_TYPES = {0x0002: lambda v: v <= 0xFFFF, 0x0003: lambda v: True,
                0x0004: lambda v: True, 0x000B: lambda v: v in (0, 1)}
# Properties kept in place that are sizes, ids, types, offsets, counts or flags that other
# records of the file (tables, subnodes, the values they sum up) give again: a reader can hold
# them against those, so a change to one is never merely stated.
NOT_STATED = {
    0x0C15, 0x0E07, 0x0E08, 0x0E17, 0x0E20, 0x0E21, 0x0E23, 0x0FF4, 0x0FF7, 0x0FFE, 0x3000,
    0x3602, 0x3603, 0x360A, 0x3617, 0x3705, 0x370B, 0x3714, 0x3900, 0x3905, 0x3FFD, 0x67F2,
    0x67F3, 0x7FFA, 0x7FFE, 0x7FFF}
# The internet article number is given again only by the copy stores keep of it. Measured over
# every context, at every depth, of the 26 samples and their outputs: 48 keep both, 185 keep
# 0x0E23 alone (half the messages of pst2john-2003_no-encryption_quickquick among them) and none
# keeps 0x0E2F alone; no table has a column of either, and no record is kept under 0x0E22 or
# 0x0E24. Where the copy is not kept, nothing else gives the number: moved to an unknown id beside
# it, the record reads as one a store kept under that id.
ARTICLE_NUMBER, ARTICLE_COPY = 0x0E23, 0x0E2F
# Named properties of that kind, by LID: a distribution list's checksum of its members, a
# contact's file-under choice and the list of its address slots, an appointment's recurring
# flag, recurrence type and all-day flag (its recurrence and its times give them).
NOT_STATED_LIDS = {0x804C, 0x8006, 0x8029, 0x8223, 0x8231, 0x8215}
# Named properties of that kind, by name: what the conversation index, the bodies or the message
# class give again (a tracking text of the conversation index, the body's character set, its
# fragments, whether it is signed or a read receipt). Whether the quoted text was changed is not
# among them: over the 26 samples and their outputs its 8 values sit beside HasQuotedText and a
# fragment list that say only that there is quoted text, and quoted text left as it was (the flag
# clear beside quoted text) is a sound message, so no record tells a flag flipped either way from
# one stated. Nor is whether there is quoted text: the samples keep 4 flags, all in one file (the
# original 0, its three forwards 1); no public material gives the fragment list's layout, and no
# rule of a body tells quoted text from the message's own words, so the flag is merely stated. Nor is the latest message's word count: the samples keep 4,
# all in one file, 6 beside a body of six words and no quoted text, and 0 beside three forwards
# whose own new text has two or three words; no rule of the body gives it.
NOT_STATED_NAMES = {"ConversationIndexTrackingEx", "Internet Charset Body",
                    "HeaderBodyFragmentList", "IsSigned", "IsReadReceipt"}
# The internet code page of a message, which an HTML body's character set gives again where the
# body names one the reader knows in its head. Measured over the 26 samples: each of the 36
# messages whose HTML body names a character set gives the code page of that set (utf-8 65001,
# us-ascii 20127, iso-8859-1 28591, windows-1252 1252, iso-2022-jp 50220); a compressed RTF
# body's \ansicpg does not give it (over the 80 messages with an RTF body and no HTML one, 932
# beside 20127 and 50220, 1252 beside 28591 and 20127). Elsewhere a change to another code page
# that exists is merely stated; one to a number no code page has the reader names.
GIVEN_BY_BODIES, CHARSET_BODIES = {0x3FDE}, {0x1013}
INTERNET_CODE_PAGE, HTML_BODY = 0x3FDE, 0x1013
CHARSET_PAGES = {"utf-8": {65001}, "utf-7": {65000}, "us-ascii": {20127},
                 "iso-8859-1": {28591}, "iso-8859-2": {28592}, "iso-8859-5": {28595},
                 "iso-8859-7": {28597}, "iso-8859-15": {28605}, "windows-1250": {1250},
                 "windows-1251": {1251}, "windows-1252": {1252}, "windows-1253": {1253},
                 "windows-1254": {1254}, "windows-1257": {1257},
                 "iso-2022-jp": {50220, 50221, 50222}, "shift_jis": {932}, "euc-jp": {51932},
                 "gb2312": {936}, "big5": {950}, "ks_c_5601-1987": {949}, "euc-kr": {51949},
                 "koi8-r": {20866}, "koi8-u": {21866}, "gb18030": {54936}}
CODE_PAGES = {
    0, 37, 437, 500, 708, 709, 710, 720, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863,
    864, 865, 866, 869, 870, 874, 875, 932, 936, 949, 950, 1026, 1047, 1140, 1141, 1142, 1143,
    1144, 1145, 1146, 1147, 1148, 1149, 1200, 1201, 1250, 1251, 1252, 1253, 1254, 1255, 1256,
    1257, 1258, 1361, 10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10010,
    10017, 10021, 10029, 10079, 10081, 10082, 12000, 12001, 20000, 20001, 20002, 20003, 20004,
    20005, 20105, 20106, 20107, 20108, 20127, 20261, 20269, 20273, 20277, 20278, 20280, 20284,
    20285, 20290, 20297, 20420, 20423, 20424, 20833, 20838, 20866, 20871, 20880, 20905, 20924,
    20932, 20936, 20949, 21025, 21027, 21866, 28591, 28592, 28593, 28594, 28595, 28596, 28597,
    28598, 28599, 28603, 28605, 29001, 38598, 50220, 50221, 50222, 50225, 50227, 50229, 50930,
    50931, 50933, 50935, 50936, 50937, 50939, 51932, 51936, 51949, 51950, 52936, 54936, 57002,
    57003, 57004, 57005, 57006, 57007, 57008, 57009, 57010, 57011, 65000, 65001}


def html_charset(html):
    """The character set an HTML body names in its first 4,096 bytes, as the reader reads it."""
    m = re.search(rb"charset=[\"']?([-\w]{1,31})", (html or b"")[:4096], re.I)
    return m.group(1).decode("ascii", "replace").lower() if m else None
# The status of a message: a mail program changes it in the contents table's row alone, so the
# reader holds the item's own against no other record (over the 26 samples, of 392 rows that
# give a message's status, 375 give it where the item keeps none); it names a status with bits
# none defines (0x3B1F: the samples give 0, 0x8 and 0x18). A change to another status of defined
# bits is merely stated.
MESSAGE_STATUS, DEFINED_STATUS = 0x0E17, 0x3B1F
# The locale (an LCID) of a message is given by no other record: measured over the 88 messages
# of the 26 samples that hold it beside a compressed RTF body, the body's \deflang gives another
# language (1033 beside 0x411 in contacts.pst and contacts97-2002.pst, none at all in the 58 of
# quickbrownfox), and its \ansicpg is the ANSI code page of the locale's language (1252 beside
# 0x409, 932 beside 0x411) in every one. So a change to another valid LCID of the same ANSI code
# page is merely stated; one beyond an LCID's 20 bits (a language and a sort order) is none.
LOCALE = 0x3FF1
TOPIC = 0x0070  # a message's conversation topic
# Values a reader holds as damaged when empty: a replica version history.
NEVER_EMPTY = {0x0E34}
# The ANSI code page of a language (by its primary language id) other than 1252.
# The reader holds the locale to the body's \ansicpg only for the languages whose page it knows
# (pst/LocaleCodePage.cpp): those below, and these of page 1252.
ANSI_PAGES = {0x11: 932, 0x04: 936, 0x12: 949, 0x1E: 874, 0x08: 1253, 0x1F: 1254, 0x0D: 1255,
              0x01: 1256, 0x2A: 1258, 0x19: 1251, 0x22: 1251, 0x23: 1251, 0x02: 1251,
              0x2F: 1251, 0x15: 1250, 0x05: 1250, 0x0E: 1250, 0x18: 1250, 0x1B: 1250,
              0x24: 1250, 0x1C: 1250, 0x25: 1257, 0x26: 1257, 0x27: 1257, 0x1A: 1250}
WESTERN_LANGUAGES = {0x03, 0x06, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0F, 0x10, 0x13, 0x14, 0x16,
                     0x1D, 0x21, 0x2D, 0x36, 0x38, 0x3E, 0x56}


def locale_page(lcid):
    """The ANSI code page of an LCID's language; None for one the reader does not know."""
    if lcid & 0xFFFF in (0x0404, 0x0C04, 0x1404):
        return 950
    if lcid & 0xFFFF in (0x0C1A, 0x1C1A, 0x201A):
        return 1251
    language = lcid & 0x3FF
    return 1252 if language in WESTERN_LANGUAGES else ANSI_PAGES.get(language)


def locale_stated(old, has_rtf):
    """Which new values of a message's locale no record of the file tells from old: only a
    compressed RTF body gives the locale's page again, and only one the reader knows."""
    return lambda new: new <= 0xFFFFF and (not has_rtf or locale_page(new) is None or
                                           locale_page(old) is None or
                                           locale_page(new) == locale_page(old))
MESSAGE_NODES = (0x04, 0x08)  # a normal and an associated message
ROW_ID_TAG, MESSAGE_CLASS_TAG = 0x67F20003, 0x001A
RECIPIENT_TABLE, ATTACHMENT_TABLE = 0x692, 0x671
# The attachment table's columns the reader holds against each attachment's own values: its
# method, its rendering position and its size.
ATTACHMENT_ROW_HELD = {0x3705, 0x370B, 0x0E20}
SEARCH_CONTENTS_TABLE = 0x10  # the node type of a search folder's contents table
# A message's texts the recipient rows give again: the display To, Cc and Bcc lists.
GIVEN_BY_RECIPIENTS = {0x0E02, 0x0E03, 0x0E04}
# Properties of a message that give each other again: one of a group is given elsewhere where
# the message holds another. The subject and its parts; the bodies; each person's entry id,
# search key, name, address type and addresses; the transport headers and what they carry.
GIVEN_BY_GROUP = (
    {0x0037, 0x0E1D, 0x003D, 0x0070}, {0x1000, 0x1009, 0x1013},
    {0x0C19, 0x0C1A, 0x0C1D, 0x0C1E, 0x0C1F, 0x5D01}, {0x0041, 0x0042, 0x003B, 0x0064, 0x0065,
                                                       0x5D02},
    {0x003F, 0x0040, 0x0051, 0x0075, 0x0076, 0x5D07}, {0x0043, 0x0044, 0x0052, 0x0077, 0x0078,
                                                       0x5D08},
    {0x005B, 0x005A, 0x005C, 0x0066, 0x0067}, {0x005E, 0x005D, 0x005F, 0x0068, 0x0069})
# The transport headers and what they carry: each of these is given again only where the
# headers stand (a message without them keeps its message id, say, nowhere else), and the headers
# where any of these does.
TRANSPORT_HEADERS = 0x007D
CARRIED_BY_HEADERS = {0x0037, 0x1035, 0x1039, 0x1042, 0x0C1A, 0x0C1F, 0x0042, 0x0065, 0x0E04,
                      0x0E03, 0x0039}
# A recipient row's cells other records give again: its type and names (the display lists),
# its display type, the order of the rows, a calendar's responses and their times, its
# responsibility.
RECIPIENT_GIVEN = {0x0C15, 0x3900, 0x3905, 0x5FDF, 0x5FFF, 0x5FFB, 0x0E0F}
# A recipient's extended display type repeats its display type in its low byte, and no more: the
# remote type and the two flags above it are given by nothing else (the samples' and their
# splits' 110 rows that keep it give 1 or 0x40000000). A cell set that agrees with the row's
# display type (0 beside a mail user's 0) is merely stated.
DISPLAY_TYPE, DISPLAY_TYPE_EX = 0x39000003, 0x39050003


def type_ex_agrees(value, display_type):
    return value & ~0xC000FFFF == 0 and value & 0xFF == display_type


# A recipient row's cells whose every defined value the file may merely state, in any
# message's table: its flags (sendable, organizer, exceptional response, exceptional deletion,
# original) and its track status (none, organized, tentative, accepted, declined, not
# responded). Measured over the 26 samples and their split outputs (about 7,500 recipient rows):
# the flags are 1 or 3 and the track status 0 wherever a row gives them, and no other cell of
# the row or record of the message follows either, so a change to another defined value cannot
# be told from a healthy row; a value outside the defined ones is damage the reader names.
# Its resource state (0x5FDE) has no values defined in the public format material, and no other
# cell of the row, value of the message or class follows it: measured over every recipient row,
# at every depth, of the 26 samples (211 rows that give it) and their split outputs (213), each
# gives 0, in notes and in an embedded message alike. So any value of it is merely stated.
# So is the time its track status was set (0x5FFB): 2 rows of the samples and their splits keep
# it (gopst-32-bit's meeting, beside track status 0), and nothing else gives it again.
# So is its responsibility (0x0E0F): each of the samples' 987 rows that keep it gives true, and
# no other record of the message gives it again; a client keeps it false on a message not yet
# sent, so either value is merely stated.
RECIPIENT_STATED = {0x5FFD: lambda v: (v & ~0x133) == 0, 0x5FFF: lambda v: v <= 5,
                    0x5FDE: lambda v: True, 0x5FFB: lambda v: True, 0x0E0F: lambda v: v <= 1}
# A recipient row's texts another value of the row gives, which the reader holds emptied: its
# three display names, the first letters of its address type and address, the address type and
# address (a one-off entry id gives them) and its SMTP address. Another text or binary stored
# empty (heap id 0), such as an alias, reads the same as one the row leaves out.
ROW_TEXTS_GIVEN = {0x3001, 0x3A20, 0x5FF6, 0x403D, 0x403E, 0x3002, 0x3003, 0x39FE}
# Cells a one-off entry id of the row gives again: its rich-text and format flags.
ONE_OFF_GIVEN = {0x3A40, 0x3A71}
ENTRY_ID_CELLS = (0x0FFF0102, 0x5FF70102)
# A person's name beside the entry id of that person (the sender, the one it represents, who
# received it and for whom): a name emptied is given again only by a one-off entry id of the
# person (which holds the name) or by the name of another person with the same entry id; a
# directory entry id, the search key and the address give no name. Over the 26 samples, where
# two persons share an entry id both names are alike (63 pairs), and a one-off's name is the name
# beside it (68 of the four).
PERSON_NAMES = {0x0C1A: 0x0C19, 0x0042: 0x0041, 0x0040: 0x003F, 0x0044: 0x0043}
# The reader's rules for the bytes of a value kept on the heap or in a subnode: a fixed-size
# type's size, UTF-16 in whole code units, 8-bit text without a NUL inside, a person's entry
# id of the one-off or the directory provider ending where its last text ends.
FIXED_SIZES = {0x0002: 2, 0x0003: 4, 0x0004: 4, 0x000A: 4, 0x000B: 4, 0x0005: 8, 0x0006: 8,
               0x0007: 8, 0x0014: 8, 0x0040: 8, 0x0048: 16}
PERSON_ENTRY_IDS = {0x0FFF, 0x0C19, 0x0041, 0x003F, 0x0043, 0x0046, 0x3FF9, 0x3FFB}
ONE_OFF = bytes.fromhex("812b1fa4bea310199d6e00dd010f5402")
DIRECTORY = bytes.fromhex("dca740c8c042101ab4b908002b2fe182")


def entry_id_whole(raw):
    if not raw:
        return True
    if len(raw) < 20:
        return False
    if raw[4:20] == ONE_OFF:
        if len(raw) < 24:
            return False
        unit, at = (2 if u16(raw, 22) & 0x8000 else 1), 24
        for _ in range(3):
            while at + unit <= len(raw) and any(raw[at:at + unit]):
                at += unit
            if at + unit > len(raw):
                return False
            at += unit
        return at == len(raw)
    if raw[4:20] == DIRECTORY:
        return len(raw) > 28 and raw[-1] == 0
    return True


# The property sets whose names a reader knows (a type for each of their properties), as the
# name map's GUID stream holds them: PS_MAPI, PS_PUBLIC_STRINGS, PS_INTERNET_HEADERS, the
# {000620xx-0000-0000-C000-000000000046} sets (appointment, task, address, common, log, note,
# report, remote, sharing, RSS), and the meeting, messaging, unified messaging, sync,
# attachment, calendar assistant and extracted entities sets.
KNOWN_SETS = {int.from_bytes(bytes.fromhex(d1)[::-1] + bytes.fromhex(d2)[::-1] +
                             bytes.fromhex(d3)[::-1] + bytes.fromhex(d4), "little")
              for d1, d2, d3, d4 in (
                  [("%08x" % n, "0000", "0000", "c000000000000046")
                   for n in (0x20328, 0x20329, 0x20386, 0x62002, 0x62003, 0x62004, 0x62008,
                             0x6200A, 0x6200B, 0x6200E, 0x62013, 0x62014, 0x62040, 0x62041)] +
                  [("6ed8da90", "450b", "101b", "98da00aa003f1305"),
                   ("41f28f13", "83f4", "4114", "a584eedb5a6b0bff"),
                   ("4442858e", "a9e3", "4e80", "b900317a210cc15b"),
                   ("71035549", "0739", "4dcb", "916300f0580dbbdf"),
                   ("96357f7f", "59e1", "47d0", "99a746515c183b54"),
                   ("11000e07", "b51b", "40d6", "af21caa85edab1d0"),
                   ("23239608", "685d", "4732", "9c554c95cb4e8e33")])}


# A person's address and the records that can give it again: the entry id (a one-off holds
# the address), the search key (its type and address) and the SMTP address. pstreader-2003's
# "Welcome to Microsoft Outlook 2000!" keeps its represented sender's address empty beside the
# type "NONE", no entry id and an empty search key: nothing gives that address, so an empty
# one moved to another tag of its type leaves a file no reader can tell from one that held it
# there. (The name beside it gives no address.)
ADDRESS_WITNESSES = {0x0065: (0x0041, 0x003B, 0x5D02), 0x0C1F: (0x0C19, 0x0C1D, 0x5D01),
                     0x0076: (0x003F, 0x0051, 0x5D07), 0x0078: (0x0043, 0x0052, 0x5D08)}


# A person's search key is made of the type and address; an empty one beside an empty or no
# entry id, type, address and SMTP address (pst2john-2003's and quickbrownfox's "received for"
# person keeps an empty key, entry id and name alone) is given by nothing either.
KEY_WITNESSES = {0x0C1D: (0x0C19, 0x0C1E, 0x0C1F, 0x5D01), 0x003B: (0x0041, 0x0064, 0x0065, 0x5D02),
                 0x0051: (0x003F, 0x0075, 0x0076, 0x5D07), 0x0052: (0x0043, 0x0077, 0x0078, 0x5D08)}


def empty_unwitnessed(values, prop):
    """Whether prop is a person's address or search key stored empty that nothing beside it
    gives."""
    witnesses = ADDRESS_WITNESSES.get(prop) or KEY_WITNESSES.get(prop)
    return witnesses is not None and not values[prop][1] and all(
        not values.get(other, (0, 0))[1] for other in witnesses)


def unknown_set(new, every):
    """Whether a GUID of the name map's stream, made new, names a set no reader knows the
    names of and no other entry of the stream names: not 0, not all ones."""
    return new not in KNOWN_SETS and new not in every and new not in (0, (1 << 128) - 1)


def fits_type(prop, kind, raw):
    """Whether the reader takes raw as a value of property prop of type kind; False for the
    kinds whose bytes it reads further (lists, a compressed RTF stream)."""
    if kind in FIXED_SIZES:
        return len(raw) == FIXED_SIZES[kind]
    if kind == 0x001F:
        return len(raw) % 2 == 0
    if kind == 0x001E:
        return 0 not in raw[:-1]
    if kind == 0x0102:
        return prop != RTF_COMPRESSED and (prop not in PERSON_ENTRY_IDS or entry_id_whole(raw))
    # No bytes read as an empty list of values of a fixed size.
    return kind in EMPTY_LISTS and not raw


LZFU, MELA = 0x75465A4C, 0x414C454D


# The reader's table of the types properties of known meaning always have, read from its source
# as data: a record of such a property with another type is one the reader tells.
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
TEXT_FAMILY = {0x001E: 0x001F, 0x101E: 0x101F}


def guid_int(text):
    """A GUID written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} as the integer of its stored
    bytes."""
    d1, d2, d3, d4, d5 = text.strip("{}").split("-")
    stored = bytes.fromhex(d1)[::-1] + bytes.fromhex(d2)[::-1] + bytes.fromhex(d3)[::-1] + \
        bytes.fromhex(d4 + d5)
    return int.from_bytes(stored, "little")


PS_MAPI, PS_PUBLIC_STRINGS, PS_INTERNET_HEADERS = (
    guid_int("{%s-0000-0000-C000-000000000046}" % n) for n in ("00020328", "00020329", "00020386"))
# An appointment's recurrence type (0 none, 1 to 4 daily, weekly, monthly, yearly). The reader
# holds it to the defined kinds and holds whether it recurs against the recurring flag and the
# recurrence pattern; which kind it names it does not hold against the pattern's frequency.
# Measured over the 26 samples and their outputs: the 8 appointments that keep a type give 0
# (6, beside a clear flag and no pattern) or 2 (2, beside a set flag and a weekly pattern), too
# few to learn which frequencies each type stands beside in writers' files. A recurring type
# made another recurring type is merely stated.
PSETID_APPOINTMENT, RECURRENCE_TYPE = guid_int("{00062002-0000-0000-C000-000000000046}"), 0x8231
# The values of NOT_STATED_LIDS are given again only beside the values that give them: a
# contact's file-under choice by the choices it offers (a distribution list keeps none: all 6 of
# the samples and outputs file under 0xFFFFFFFF beside no list), an appointment's recurring flag
# and recurrence type by each other and the pattern (a mail keeps the flag alone: pst2john-97's
# "Lorem ipsum" keeps it 0 beside no pattern). Beside none of them a change is merely stated.
PSETID_ADDRESS = guid_int("{00062004-0000-0000-C000-000000000046}")
GIVEN_BESIDE = {
    (PSETID_ADDRESS, 0x8006): {(PSETID_ADDRESS, 0x8026)},
    (PSETID_APPOINTMENT, 0x8223): {(PSETID_APPOINTMENT, 0x8231), (PSETID_APPOINTMENT, 0x8216)},
    (PSETID_APPOINTMENT, 0x8231): {(PSETID_APPOINTMENT, 0x8223), (PSETID_APPOINTMENT, 0x8216)}}


def read_type_table(source=SOURCE):
    """(types by tag id, types by (set, LID), types by (set, name)) as the reader's table
    gives them: a tag of two types has both."""
    with open(os.path.join(source, "format/PropertyTypes.h")) as f:
        header = f.read()
    names = {n: int(v, 16) for n, v in re.findall(r"\b(PT_\w+) = (0x[0-9A-Fa-f]+)", header)}
    names.update({n: 0x1000 | names[v] for n, v in re.findall(
        r"\b(PT_MV_\w+) = MV_FLAG \| (PT_\w+)", header)})
    with open(os.path.join(source, "format/PropertySets.h")) as f:
        sets = {n: guid_int(g) for n, g in re.findall(
            r"Guid (\w+) =\s*guid_detail::Known\(\"(\{[-0-9A-Fa-f]+\})\"\)", f.read())}
    with open(os.path.join(source, "pst/KnownPropertyTypes.cpp")) as f:
        text = f.read()
    names.update({n: names[v] for n, v in re.findall(r"constexpr uint16_t (k\w+) = (PT_\w+);",
                                                     text)})
    tags = collections.defaultdict(set)
    rows = table_rows(text, "kTags", r"\{(0x[0-9A-Fa-f]{4}), (\w+)\}")
    for tag, kind in rows:
        tags[int(tag, 16)].add(names[kind])
    order = re.search(r"kSets\[\] = \{([^}]*)\}", text).group(1)
    set_of = dict(zip(re.search(r"enum : uint8_t \{([^}]*)\}", text).group(1).replace(
        " ", "").split(","), [sets[n] for n in re.findall(r"&(\w+)", order)]))
    lids = {}
    for where, lid, kind in table_rows(text, "kLids", r"\{(k\w+), (0x[0-9A-Fa-f]{4}), (\w+)\}"):
        lids[(set_of[where], int(lid, 16))] = names[kind]
    # The MAPI set's LIDs are the tags themselves; the public strings fix one name's type.
    strings = {(sets["kPsPublicStrings"], name): names[kind] for name, kind in re.findall(
        r'name == "(\w+)" \? (k\w+)', text)}
    return tags, lids, strings


def table_rows(text, name, row):
    """The rows of the array name of the reader's source; every line of it that opens a row
    must be read, so that a table written another way is never taken for a shorter one."""
    body = text[text.index(name + "[] = {"):]
    body = body[body.index("\n"):body.index("\n};")]
    rows = re.findall(row, body)
    if len(rows) != len(re.findall(r"^\s*\{", body, re.M)) or not rows:
        raise ValueError("the rows of %s are not all read" % name)
    return rows


TYPE_TABLE = None


# A recipient row's binaries the reader holds to a shape of their own: its entry ids (by their
# providers) and its search key (by its address).
ROW_SHAPED = {0x0FFF, 0x5FF7, 0x300B}


def shaped_binaries(source=SOURCE):
    """The standard ids whose binaries the reader holds to a shape: its table of shapes, the
    entry ids of folders and a submitted message's target."""
    with open(os.path.join(source, "pst/BinaryShapes.cpp")) as f:
        rows = table_rows(f.read(), "kStandardShapes", r"\{(0x[0-9A-Fa-f]{4}), Shape::")
    folders = set(range(0x35E0, 0x35E8)) | set(range(0x36D0, 0x36D8)) | {0x0E0A}
    return {int(tag, 16) for tag in rows} | folders | {0x3010}


def type_table():
    global TYPE_TABLE
    if TYPE_TABLE is None:
        TYPE_TABLE = read_type_table()
    return TYPE_TABLE


def type_fits(kind, known):
    """Whether a record of type kind fits the types known for its property (none known: any)."""
    return not known or TEXT_FAMILY.get(kind, kind) in known


class Field:
    """One field: where it lies, how wide it is, the value past its bounds (None: none) and
    other valid values of its kind. where is ("file", offset), ("block", bid, offset),
    ("heap", data bid, page, offset), ("value", data bid, subnode bid, hnid, offset) or
    ("size", data bid, hid); fix makes the checksums of what changed agree again."""

    def __init__(self, family, name, where, width, past=None, others=(), fix=None, what="",
                 stated=None):
        self.family, self.name, self.where, self.width = family, name, where, width
        self.past, self.others, self.fix, self.what = past, tuple(others), fix, what
        # For a value no other record of the file gives: whether a new value is one of its type,
        # which the file then merely states (None: a change is never merely stated).
        self.stated = stated
        # For a value kept on the heap or in a subnode that no other record gives: whether the
        # bytes a change leaves (given by bytes_after) are a value of its type, which no reader
        # can tell from the one it was (None: a change can always be told).
        self.undetectable = None
        self.bytes_after = None


def new_value(field, old, mutation, rng):
    top = (1 << 8 * field.width) - 1
    if mutation == "past":
        return None if field.past is None else field.past & top
    if mutation == "other":
        others = sorted({o & top for o in field.others} - {old})
        return rng.choice(others) if others else None
    return {"zero": 0, "ones": top, "plus1": (old + 1) & top, "minus1": (old - 1) & top}[mutation]


class Walk:
    """The sample's structures, with what the fields need to know of the whole file."""

    def __init__(self, data, structure, view):
        self.data, self.s, self.view, self.blocks = data, structure, view, view.blocks
        self.idw = structure.idw
        self.bids = sorted(structure.blocks)
        self.data_bids = [b for b in self.bids if not b & 2]
        self.tree_bids = [b for b in self.bids if b & 2]
        self.missing_bid = (max(self.bids or [0]) | 3) + 5
        self.nids = collections.defaultdict(list)
        for node in structure.nodes:
            self.nids[node.nid & 0x1F].append(node.nid)
        known = {n.nid for n in structure.nodes}
        self.missing_nid = (max(known or [0]) | 0x1F) + 0x20 + 2
        self.pages = structure.nbt_pages + structure.bbt_pages
        self.found = collections.defaultdict(list)

    def add(self, family, name, where, width, past=None, others=(), fix=None, what="",
            stated=None):
        self.found[family].append(Field(family, name, where, width, past, others, fix, what,
                                        stated))

    def given_elsewhere(self, obj, prop, holds=None):
        """Whether another record of the file may give the value of property prop of obj
        again: a cell of a table row that holds obj (its folder's contents table, any search
        folder's, its message's attachment table), a size, id, type, offset, count or flag,
        another property of its group (the subject and its parts, the bodies, a person's
        entry id and texts, the transport headers), the recipient rows (the display lists),
        a value of an attachment (its size sums them up), or a value of no message. holds: the
        other properties obj holds, where they are not those its record lists."""
        if obj[0].nid & 0x1F not in MESSAGE_NODES or \
                prop in GIVEN_BY_RECIPIENTS or obj[1] & 0x1F == 0x05:
            return True
        values = self.view_properties(obj)
        if values is None or prop == ATTACH_DATA and self.size_gives_data(obj, values):
            return True
        if prop in NOT_STATED and not (prop == ARTICLE_NUMBER and ARTICLE_COPY not in values):
            return True
        others = set(values) - {prop} if holds is None else holds
        if prop in CARRIED_BY_HEADERS and TRANSPORT_HEADERS in others or \
                prop == TRANSPORT_HEADERS and CARRIED_BY_HEADERS & others:
            return True
        if any(prop in group and group & others for group in GIVEN_BY_GROUP) or \
                prop in GIVEN_BY_BODIES and CHARSET_BODIES & others:
            return True
        return self.given_by_table(obj, prop)

    def size_gives_data(self, obj, values):
        """Whether an attachment's size gives the length of its bytes: it is the sum of every
        value of the attachment (736 of the samples' 738 attachments that hold their bytes) or
        the bytes' own length (every one this program writes). gopst-support's two give 64
        bytes more than their bytes and 198 and 268 less than their values: nothing gives
        their bytes' length."""
        if ATTACH_SIZE not in values or values[ATTACH_SIZE][0] != 0x0003:
            return False
        declared, total, length = values[ATTACH_SIZE][1], 0, None
        for prop, (kind, value, _) in values.items():
            if kind == 0x000B:
                size = 1
            elif kind in FIXED_SIZES:
                size = FIXED_SIZES[kind]
            else:
                raw = self.value_of(obj, value) if value else b""
                if raw is None:
                    return True
                size = len(raw)
            total += size
            if prop == ATTACH_DATA:
                length = size
        return declared in (total, length)

    def name_given(self, obj, values, prop):
        """Whether another record of a message gives the name of a person emptied: a one-off
        entry id of the person that holds a name, or another person's name beside the same
        entry id."""
        def raw(p):
            return self.value_of(obj, values[p][1]) if p in values and values[p][1] and \
                values[p][1] & 0x1F == 0 else b""
        entry = raw(PERSON_NAMES[prop])
        if entry[4:20] == ONE_OFF and len(entry) > 25 and (
                entry[24:26] != b"\0\0" if entry[23] & 0x80 else entry[24] != 0):
            return True
        return bool(entry) and any(raw(other_entry) == entry and raw(other)
                                   for other, other_entry in PERSON_NAMES.items() if other != prop)

    def view_properties(self, obj):
        heap = layout.Heap(self.blocks, obj[2])
        return heap.properties() if heap.ok else None

    def given_by_table(self, obj, prop):
        """Whether a table row holds obj's value of prop, or may: a table whose rows cannot be
        read and that has the column counts as one that holds it. A named property the map
        does not name, one of the internet headers' set beside transport headers (which give
        those; a message without them gives them nowhere else) or one of NOT_STATED_LIDS and
        NOT_STATED_NAMES is held as given too."""
        self.read_tables()
        if prop >= 0x8000 and (prop not in self._names or self._names[prop][1] in
                               NOT_STATED_LIDS | NOT_STATED_NAMES) and not (
                self._names.get(prop) in GIVEN_BESIDE and not any(
                    self._names.get(p) in GIVEN_BESIDE[self._names[prop]]
                    for p in self.view_properties(obj) or ())):
            return True
        if prop >= 0x8000 and self._names[prop][0] == PS_INTERNET_HEADERS and \
                TRANSPORT_HEADERS in (self.view_properties(obj) or {TRANSPORT_HEADERS: None}):
            return True
        if prop in self._unread_columns:
            return True
        key = obj[1] if obj[1] == obj[0].nid else (obj[0].nid, obj[1])
        return prop in self._row_values.get(key, ())

    def read_tables(self):
        """Once: the properties each row of the file's tables holds, by the object it stands
        for (a node by its id; an attachment by its message and its id), the columns of tables
        whose rows cannot be read, and the set and the LID or name the name map gives each
        named property id."""
        if hasattr(self, "_names"):
            return
        self._row_values = collections.defaultdict(set)
        self._names = {}  # property id -> (its set, its LID or its name), as the map gives it
        self._unread_columns = set()
        for table_obj, heap in self.view.heaps(lambda o: True):
            info = heap.table()
            if info:
                rows = layout.table_rows(self.blocks, table_obj[3], heap, info)
                if rows is None:
                    self._unread_columns.update(tag >> 16 for tag in info["columns"])
                    continue
                top = table_obj[1] == table_obj[0].nid
                if not top and table_obj[1] != ATTACHMENT_TABLE:
                    continue  # a recipient table's rows are the recipients themselves
                if top and table_obj[0].nid & 0x1F == SEARCH_CONTENTS_TABLE:
                    continue  # a search folder's rows may be stale: the reader holds none
                for row in rows:
                    rid = layout.cell(info, row, ROW_ID_TAG)
                    if rid is None:
                        continue
                    key = rid if top else (table_obj[0].nid, rid)
                    self._row_values[key].update(tag >> 16 for tag in info["columns"]
                                                 if layout.present(info, row, tag))
            if table_obj[1] == NAME_MAP and table_obj[0].nid == NAME_MAP:
                values = heap.properties() or {}
                stream = lambda p: (self.value_of(table_obj, values[p][1]) or b"") \
                    if p in values else b""
                entries, guids, strings = stream(0x0003), stream(0x0002), stream(0x0004)
                sets = [PS_MAPI, PS_PUBLIC_STRINGS] + [
                    int.from_bytes(guids[at:at + 16], "little")
                    for at in range(0, len(guids) - 15, 16)]
                for at in range(0, len(entries) - 7, 8):
                    prop, n = 0x8000 + u16(entries, at + 6), u16(entries, at + 4) >> 1
                    number = u32(entries, at)
                    if not entries[at + 4] & 1:
                        name = number
                    else:
                        size = u32(strings, number) if number + 4 <= len(strings) else 0
                        name = strings[number + 4:number + 4 + size].decode("utf-16-le",
                                                                            "replace")
                    if 1 <= n <= len(sets):
                        self._names[prop] = (sets[n - 1], name)

    def unseen_change(self, field, obj, prop, kind):
        """Marks field as one whose change leaves a value no reader can tell from the one it
        was, where its new bytes fit its type and nothing else gives it."""
        if not self.given_elsewhere(obj, prop):
            field.undetectable = lambda raw: raw is not None and fits_type(prop, kind, raw)

    def unseen_zero_retype(self, field, obj, prop):
        """Marks a record whose value slot holds 0 (an empty value: heap id 0, no bytes; or a
        number, float or flag of 0) as one whose type, made another that reads that slot as a
        value (an empty one, or 0), leaves a file no reader can tell from one that held that
        value, where the reader's type table fixes no type for the property and nothing else
        gives it. Measured over the 26 samples: 0x3FF4, which the table does not know, is in
        all 68 records that keep it an empty binary; made a list of texts it reads as an empty
        list, and so it does made a list of numbers, floats or times (heap id 0 keeps an empty
        list of any type). Empty texts and 16-bit numbers are both kept (pst2john-97's
        common-set LID 0x8537 an empty text; a document set's six 16-bit numbers), and a 0 in
        either reads the same."""
        if self.given_elsewhere(obj, prop):
            return
        field.bytes_after = lambda new: new
        field.undetectable = lambda new: (new in EMPTY_AS_ANY or new in ZERO_IN_PLACE or
                                          new in EMPTY_LISTS) and self.type_given(prop, new)

    def unseen_number_retype(self, field, obj, prop, bits):
        """Marks a record whose value slot holds a number, a float or a flag as one whose type,
        made another kept in the slot, leaves a file no reader can tell from one that held that
        value, where the reader's type table fixes no type for the property and nothing else
        gives it: any slot reads as a 32-bit number; a float's bits must be no denormal (which
        the reader names: a number below 2^23), a 16-bit number's high half 0, a flag's slot 0
        or 1. Measured over every record, at every depth, of the 26 samples and their outputs:
        no record keeps a float, so no float is known to be held against anything; 0x6200 and
        0x6201 (of the range whose types each client sets) are 32-bit numbers in all their 34
        records each, of values spread over the whole range (0x3763FD13 reads as the float
        1.36e-5), which no other record gives; tika's named 0x801E is a flag set, which reads as
        the number 1."""
        if self.given_elsewhere(obj, prop):
            return
        denormal = bits & 0x7F800000 == 0 and bits & 0x007FFFFF != 0
        # Made a 16-bit number, a value under 2^16 reads the same from the low half of its slot:
        # 16-bit numbers are kept by the samples (named ones of a document set, all 6 with their
        # high half 0), so a short where the table fixes no type is one a store may keep.
        reads = {0x0003: True, 0x0004: not denormal, 0x0002: bits >> 16 == 0,
                 0x000B: bits <= 1}
        field.bytes_after = lambda new: new
        field.undetectable = lambda new: reads.get(new, False) and self.type_given(prop, new)

    def unseen_tracking_change(self, field, prop, kind, old):
        """Marks a message's tracking text of its conversation as one whose change leaves a
        file no reader can tell from one that held the new text, where the text still holds the
        field that names the conversation index ("II=" and the index in hex, as it was): that
        field is all that the index gives again (pstsdk-sample2's text keeps its build and
        version beside it, which no other record gives)."""
        self.read_tables()
        if old is None or self._names.get(prop, (None, None))[1] != "ConversationIndexTrackingEx":
            return
        def index_field(raw):
            text = raw.decode("utf-16-le" if kind == 0x001F else "latin-1", "replace")
            for part in text.split(";"):
                if part[:3].upper() == "II=":
                    return part[3:].upper()
            return None
        kept = index_field(old)
        field.undetectable = lambda raw: raw is not None and kept is not None and \
            fits_type(prop, kind, raw) and index_field(raw) == kept

    def unseen_heap_retype(self, field, obj, prop, kind, raw):
        """Marks a value kept on the heap as one whose type, made another whose values those
        bytes are, leaves a file no reader can tell from one that held that value, where the
        reader's type table fixes no type for the property and nothing else gives it. Of the
        21,350 records of the 26 samples' messages, 1,683 (in place or on the heap) are of a
        property whose type no table fixes, and keep bytes another type reads as well: tika's
        named 0x802D, a double, reads as a time or a 64-bit number; its 0x8020, a list of one
        32-bit 5, as a list of 16-bit numbers, of floats, or as 4 bytes. Where the table fixes
        one, or
        the bytes are no value of the new type, the reader names the change. A list of 32-bit
        numbers is every pair of bytes a 16-bit number, and every 4 bytes but a denormal (which
        the reader names) a float."""
        if raw is None or self.given_elsewhere(obj, prop):
            return
        floats = all(not (bits & 0x7F800000 == 0 and bits & 0x007FFFFF)
                     for bits in struct.unpack("<%dI" % (len(raw) // 4), raw[:len(raw) // 4 * 4]))

        def reads(new):
            if kind == 0x1003 and new in (0x1002, 0x1004):
                return new == 0x1002 or floats
            return new not in ZERO_IN_PLACE and fits_type(prop, new, raw)
        field.bytes_after = lambda new: new
        field.undetectable = lambda new: reads(new) and self.type_given(prop, new)

    def unseen_tag_move(self, field, obj, values, prop, kind):
        """Marks a message's property record as one whose tag, moved to another, leaves a file
        no reader can tell from one that held the value under the new tag: no row that stands
        for the message holds the old or the new property, nothing else gives either, the new
        one is not held twice and keeps the records in order, it is a property whose value the
        reader takes as it is, and the reader's type table gives it no other type (a named one
        must be named by the map, under a name the table gives no other type)."""
        if obj[1] != obj[0].nid or not empty_unwitnessed(values, prop) and \
                not self.header_copy(obj, prop) and self.given_elsewhere(obj, prop):
            return
        keys = sorted(values)
        at = keys.index(prop)
        low, high = keys[at - 1] if at else 0, keys[at + 1] if at + 1 < len(keys) else 0x10000
        inline = kind in STATED_TYPES or kind == 0x000A
        raw = None if inline else self.value_of(obj, values[prop][1]) if values[prop][1] else b""
        holds = set(values) - {prop}

        def unseen(new):
            return low < new < high and (inline or raw is not None and fits_type(
                new, kind, raw)) and self.type_given(new, kind) and not self.given_elsewhere(
                obj, new, holds)
        field.bytes_after = lambda new: new
        field.undetectable = unseen

    def header_copy(self, obj, prop):
        """Whether prop is a header filed as a named value that no table row holds: the
        transport headers give its value but not whether the store filed it (of the samples'
        and outputs' 61 messages whose headers carry a content type, 9 file it), so where it
        moves to another name nothing tells it was filed."""
        self.read_tables()
        key = obj[1] if obj[1] == obj[0].nid else (obj[0].nid, obj[1])
        return self._names.get(prop, (None,))[0] == PS_INTERNET_HEADERS and \
            prop not in self._row_values.get(key, ()) and prop not in self._unread_columns

    def type_given(self, prop, kind):
        """Whether the reader's type table lets a record of prop have type kind: a property it
        knows no type of may have any; a named property the map does not name has none."""
        tags, lids, strings = type_table()
        if prop < 0x8000:
            return type_fits(kind, tags.get(prop))
        self.read_tables()
        if prop not in self._names:
            return False
        where, name = self._names[prop]
        if where == PS_MAPI:
            known = tags.get(name) if isinstance(name, int) and len(tags.get(name, ())) == 1 \
                else None
        else:
            known = {(lids if isinstance(name, int) else strings).get((where, name))} - {None}
        return type_fits(kind, known)

    def stated_values(self, obj, prop, kind, old=None):
        """Which values of a property kept in place in a message's or attachment's own record
        the file merely states: None where another record may give it again (a cell of a table
        row that holds the object, a size, id, type, offset or flag) or its type has values
        that are none."""
        if prop == MESSAGE_STATUS and kind == 0x0003 and obj[0].nid & 0x1F in MESSAGE_NODES:
            return lambda v: (v & ~DEFINED_STATUS) == 0
        if kind == 0x0003 and prop >= 0x8000 and old is not None and 1 <= old <= 4:
            self.read_tables()
            if self._names.get(prop) == (PSETID_APPOINTMENT, RECURRENCE_TYPE):
                return lambda v: 1 <= v <= 4
        # Without its copy the article number is given by nothing: any number but 0 (which
        # the reader names, as a folder numbers its articles from 1) is merely stated.
        if prop == ARTICLE_NUMBER and kind == 0x0003 and obj[0].nid & 0x1F in MESSAGE_NODES and \
                ARTICLE_COPY not in (self.view_properties(obj) or {ARTICLE_COPY: None}):
            return lambda v: v != 0
        if kind not in STATED_TYPES or obj[0].nid & 0x1F not in MESSAGE_NODES or \
                prop in NOT_STATED or self.given_by_table(obj, prop):
            return None
        if prop == INTERNET_CODE_PAGE:
            values = self.view_properties(obj) or {}
            html = self.value_of(obj, values[HTML_BODY][1]) if HTML_BODY in values and \
                values[HTML_BODY][1] else None
            # A set the body names gives its pages, any of which the file may state (the three
            # forms of iso-2022-jp); another page is one the reader names.
            pages = CHARSET_PAGES.get(html_charset(html))
            if pages is not None:
                return lambda v: v in pages
            return lambda v: v in CODE_PAGES
        if prop == LOCALE and old is not None:
            return locale_stated(old, RTF_COMPRESSED in set(self.view_properties(obj) or ()))
        return STATED_TYPES[kind]

    def stated_cell(self, obj, info, row, tag):
        """Which values of a recipient row's fixed-size cell the file merely states: the row is
        the recipient's only record; None for a cell other records give again (the type and
        the names the display lists give, the flags and format a one-off entry id gives, the
        order the rows give, a calendar's responses) or one in a meeting's recipients."""
        kind, prop = tag & 0xFFFF, tag >> 16
        if obj[1] == RECIPIENT_TABLE and prop in RECIPIENT_STATED and \
                layout.present(info, row, tag):
            return RECIPIENT_STATED[prop]
        if obj[1] != RECIPIENT_TABLE or obj[0].nid & 0x1F not in MESSAGE_NODES or \
                kind not in STATED_TYPES or prop in NOT_STATED or \
                prop in RECIPIENT_GIVEN or not layout.present(info, row, tag):
            return None
        values = self.view_properties((obj[0], obj[0].nid, obj[0].data, obj[0].sub)) or {}
        kind_of_class, hid, _ = values.get(MESSAGE_CLASS_TAG, (0, 0, None))
        heap = layout.Heap(self.blocks, obj[0].data)
        name = (heap.alloc(hid) or b"") if heap.ok and kind_of_class in (0x1E, 0x1F) else b""
        text = name.decode("utf-16-le" if kind_of_class == 0x1F else "cp1252", "replace")
        if not text.lower().startswith("ipm.note") or prop in ONE_OFF_GIVEN and any(
                self.one_off(obj, info, row, t) for t in ENTRY_ID_CELLS):
            return None
        return STATED_TYPES[kind]

    def one_off(self, obj, info, row, tag):
        """Whether a row's cell holds a one-off entry id (or one that cannot be read)."""
        if not layout.present(info, row, tag):
            return False
        hid = layout.cell(info, row, tag)
        heap = layout.Heap(self.blocks, obj[2])
        raw = heap.alloc(hid) if heap.ok and hid and not hid & 0x1F else None
        return raw is None or raw[4:20] == ONE_OFF

    # --- the header, the B-tree pages, the block trailers: fields in the file itself

    def header(self):
        s, data = self.s, self.data
        ib_of_pages = [p for p, _, _ in self.pages]
        bid_of_pages = [self.page_bid(p) for p, _, _ in self.pages]
        for name, at, width in ANSI_HEADER if s.ansi else UNICODE_HEADER:
            past, others = None, ()
            if name == "wVer":
                others = (14, 15) if s.ansi else (23, 36)
                past = 40
            elif name.endswith(".ib") or name in ("root.ibFileEof", "root.ibAMapLast"):
                past, others = len(data) + 512, ib_of_pages
            elif name.endswith(".bid"):
                past, others = self.missing_bid, bid_of_pages
            elif name in ("bCryptMethod", "root.fAMapValid"):
                past, others = 3, (0, 1, 2)
            fix = None if name.startswith("dwCRC") else self.seal_header
            self.add("f-header", name, ("file", at), width, past, others, fix)

    def seal_header(self, data):
        data[4:8] = crc(data[8:8 + 471]).to_bytes(4, "little")
        if not self.s.ansi:
            data[524:528] = crc(data[8:8 + 516]).to_bytes(4, "little")

    def page_bid(self, page):
        return int.from_bytes(self.data[page + 504:page + 504 + self.idw], "little")

    def btpages(self):
        s, data, idw = self.s, self.data, self.idw
        page_ibs = [p for p, _, _ in self.pages]
        page_bids = [self.page_bid(p) for p, _, _ in self.pages]
        sizes = (12, 16) if s.ansi else (24, 32)
        folders = [n for t in (0x02, 0x03) for n in self.nids[t]]
        for page, count, size in self.pages:
            tree = "bbt" if page in [p for p, _, _ in s.bbt_pages] else "nbt"
            level = data[page + (499 if s.ansi else 491)]
            seal = lambda d, page=page: s.reseal(d, page)
            for name, uni, ansi, width in PAGE_FIELDS:
                width = width or idw
                past, others = {
                    "cEnt": (data[page + (497 if s.ansi else 489)] + 1, ()),
                    "cbEnt": (None, sizes), "cLevel": (9, (0, 1, 2)),
                    "ptype": (0x85, (0x80, 0x81)), "ptypeRepeat": (0x85, (0x80, 0x81)),
                    "bid": (self.missing_bid, page_bids)}.get(name, (None, ()))
                self.add("f-btpage", "%s.page.%s" % (tree, name), ("file", page + (
                    ansi if s.ansi else uni)), width, past, others,
                         None if name == "dwCRC" else seal, "page at %d" % page)
            for i in range(min(count, (488 if not s.ansi else 496) // max(size, 1))):
                at = page + i * size
                where = "entry %d of the page at %d" % (i, page)
                if level > 0:
                    fields = (("btkey", 0, idw, None, ()),
                              ("bref.bid", idw, idw, self.missing_bid, page_bids),
                              ("bref.ib", 2 * idw, idw, len(data) + 512, page_ibs))
                    prefix = tree + ".index"
                elif tree == "nbt":
                    nid = u32(data, at)
                    fields = (("nid", 0, 4, self.missing_nid, self.nids[nid & 0x1F]),
                              ("bidData", idw, idw, self.missing_bid, self.data_bids + (
                                  self.tree_bids[:8])),
                              ("bidSub", 2 * idw, idw, self.missing_bid, self.tree_bids),
                              ("nidParent", 3 * idw, 4, self.missing_nid, folders))
                    prefix = "nbt.leaf"
                else:
                    fields = (("bref.bid", 0, idw, self.missing_bid, self.bids),
                              ("bref.ib", idw, idw, len(data) + 512,
                               [o for o, _ in list(s.blocks.values())[:64]]),
                              ("cb", 2 * idw, 2, 8192, [n for _, n in
                                                        list(s.blocks.values())[:64]]),
                              ("cRef", 2 * idw + 2, 2, None, (1, 2)))
                    prefix = "bbt.leaf"
                for name, off, width, past, others in fields:
                    self.add("f-btpage", "%s.%s" % (prefix, name), ("file", at + off), width,
                             past, others, seal, where)

    def trailers(self):
        s, data = self.s, self.data
        blocks = sorted(s.blocks.items(), key=lambda pair: pair[1])
        lengths = sorted({n for _, (_, n) in blocks})
        layout_ = (("cb", 0, 2), ("wSig", 2, 2), ("bid", 4, 4), ("dwCRC", 8, 4)) if s.ansi else (
            ("cb", 0, 2), ("wSig", 2, 2), ("dwCRC", 4, 4), ("bid", 8, 8))
        for bid, (offset, length) in blocks:
            end = s.span((offset, length))[1]
            if end > len(data):
                continue
            at = end - s.trailer
            crc_at = at + (8 if s.ansi else 4)

            def seal(d, offset=offset, at=at, crc_at=crc_at):
                cb = min(u16(d, at), at - offset)
                d[crc_at:crc_at + 4] = crc(d[offset:offset + cb]).to_bytes(4, "little")

            for name, off, width in layout_:
                past, others = {"cb": (at - offset + 1, lengths),
                                "bid": (self.missing_bid, self.bids[:64])}.get(name, (None, ()))
                self.add("f-trailer", "trailer." + name, ("file", at + off), width, past,
                         others, None if name == "dwCRC" else seal,
                         "trailer of block 0x%x" % bid)

    # --- blocks of block ids and of subnodes: fields in a block's content

    def xblocks(self):
        for bid in self.tree_bids:
            raw = self.blocks.read(bid)
            if not raw or len(raw) < 8 or raw[0] != 1:
                continue
            idw, count = self.idw, u16(raw, 2)
            below = self.tree_bids if raw[1] == 2 else self.data_bids
            kind = "xxblock" if raw[1] == 2 else "xblock"
            what = "%s 0x%x" % (kind, bid)
            for name, at, width, past, others in (
                    ("btype", 0, 1, None, (2,)), ("cLevel", 1, 1, 3, (1, 2)),
                    ("cEnt", 2, 2, (len(raw) - 8) // idw + 1, ()),
                    ("lcbTotal", 4, 4, u32(raw, 4) * 2 + 8176, ())):
                self.add("f-xblock", "%s.%s" % (kind, name), ("block", bid, at), width, past,
                         others, what=what)
            for i in range(min(count, (len(raw) - 8) // idw)):
                self.add("f-xblock", kind + ".rgbid", ("block", bid, 8 + i * idw), idw,
                         self.missing_bid, below[:64], what="%s entry %d" % (what, i))

    def slblocks(self):
        idw = self.idw
        # The value each subnode list's entries keep, by the list and the subnode: its
        # property context's object, property and type.
        kept = {}
        for obj, heap, _ in self.heaps():
            for prop, (kind, value, _) in (heap.properties() or {}).items():
                if value & 0x1F == 0x1F:
                    kept[(obj[3], value)] = (obj, prop, kind)
        for bid in self.tree_bids:
            raw = self.blocks.read(bid)
            if not raw or len(raw) < 8 or raw[0] != 2:
                continue
            kind = "siblock" if raw[1] else "slblock"
            first = 4 if self.s.ansi else 8
            size = (3 if not raw[1] else 2) * idw
            what = "%s 0x%x" % (kind, bid)
            for name, at, width, past, others in (
                    ("btype", 0, 1, None, (1,)), ("cLevel", 1, 1, 2, (0, 1)),
                    ("cEnt", 2, 2, (len(raw) - first) // size + 1, ())):
                self.add("f-slblock", "%s.%s" % (kind, name), ("block", bid, at), width, past,
                         others, what=what)
            nids = [u32(raw, first + i * size) for i in range(u16(raw, 2))
                    if first + (i + 1) * size <= len(raw)]
            for i, nid in enumerate(nids):
                at = first + i * size
                entries = [("nid", 0, 4, self.missing_nid, nids)]
                if raw[1]:
                    entries.append(("bid", idw, idw, self.missing_bid, self.tree_bids))
                else:
                    entries += [("bidData", idw, idw, self.missing_bid, self.data_bids[:64]),
                                ("bidSub", 2 * idw, idw, self.missing_bid, self.tree_bids)]
                for name, off, width, past, others in entries:
                    self.add("f-slblock", "%s.%s" % (kind, name), ("block", bid, at + off),
                             width, past, others, what="%s entry %d (nid 0x%x)" % (what, i, nid))
                    if name == "bidData" and (bid, nid) in kept:
                        # Naming another data block, the value is that block's bytes.
                        field = self.found["f-slblock"][-1]
                        self.unseen_change(field, *kept[(bid, nid)])
                        field.bytes_after = self.blocks.read

    # --- heaps and what they hold

    def heaps(self):
        for obj, heap in self.view.heaps(lambda o: True):
            yield obj, heap, "node 0x%x of 0x%x" % (obj[1], obj[0].nid)

    def in_heap(self, heap, obj, hid, at=0):
        """Where byte at of an allocation lies: ("heap", data bid, page, offset)."""
        p, k = hid >> 16, (hid >> 5) & 0x7FF
        offsets = heap.page_map(p)
        return ("heap", obj[2], p, offsets[k - 1] + at)

    def hids(self, heap):
        found = []
        for p in range(len(heap.pages)):
            if heap.page_map(p) is not None:
                found += [(p << 16) | (k << 5) for k in range(1, heap.count(p) + 1)]
        return found

    def missing_hid(self, heap):
        return (heap.count(0) + 1) << 5

    def heap_fields(self):
        for obj, heap, what in self.heaps():
            hids = self.hids(heap)
            texts = self.row_texts(obj, heap)
            opaque = self.opaque_binaries(obj, heap)
            for p, page in enumerate(heap.pages):
                offsets = heap.page_map(p)
                where = ("heap", obj[2], p)
                self.add("f-heap", "hn.ibHnpm", where + (0,), 2, len(page) + 2, (), what=what)
                if p == 0:
                    self.add("f-heap", "hn.bClientSig", where + (3,), 1, None, HEAP_CLIENTS,
                             what=what)
                    self.add("f-heap", "hn.bSig", where + (2,), 1, None, (), what=what)
                    self.add("f-heap", "hn.hidUserRoot", where + (4,), 4,
                             self.missing_hid(heap), hids, what=what)
                if offsets is None:
                    continue
                at = u16(page, 0)
                self.add("f-heap", "pagemap.cAlloc", where + (at,), 2, len(offsets) + 1, (),
                         what="%s page %d" % (what, p))
                self.add("f-heap", "pagemap.cFree", where + (at + 2,), 2, None, (),
                         what="%s page %d" % (what, p))
                for i in range(len(offsets)):
                    self.add("f-heap", "pagemap.rgibAlloc", where + (at + 4 + 2 * i,), 2,
                             at + 2, offsets, what="%s page %d allocation %d" % (what, p, i))
                    if 0 < i < len(offsets) - 1:
                        self.unseen_text_boundary(self.found["f-heap"][-1], page, offsets, i,
                                                  texts.get((p << 16) | (i << 5)),
                                                  texts.get((p << 16) | ((i + 1) << 5)))
                        self.unseen_binary_boundary(self.found["f-heap"][-1], obj, offsets, i,
                                                    opaque.get((p << 16) | (i << 5)),
                                                    opaque.get((p << 16) | ((i + 1) << 5)))

    def opaque_binaries(self, obj, heap):
        """The binaries, by heap id, that the reader holds to no shape and nothing else gives:
        a message's own values of standard ids the reader's type table does not know, and a
        recipient row's cells but its entry ids, search key and the ids of the reader's table
        of shapes (its record key among them: 202 of the 206 rows of the samples and outputs
        that keep both give a record key other than the entry id)."""
        tags, shaped = type_table()[0], shaped_binaries()
        values = heap.properties()
        if values is None:
            # A recipient row's binaries of such ids, but those other records give.
            info = heap.table()
            if obj[1] != RECIPIENT_TABLE or not info or obj[0].nid & 0x1F not in MESSAGE_NODES:
                return {}
            found = {}
            for row in layout.table_rows(self.blocks, obj[3], heap, info) or []:
                for tag in info["columns"]:
                    prop, hid = tag >> 16, layout.cell(info, row, tag)
                    if tag & 0xFFFF == 0x0102 and prop not in shaped | ROW_SHAPED and \
                            prop not in RECIPIENT_GIVEN and layout.present(info, row, tag) and \
                            hid and not hid & 0x1F:
                        found[hid] = prop
            return found
        if obj[1] != obj[0].nid or obj[0].nid & 0x1F not in MESSAGE_NODES:
            return {}
        return {hid: prop for prop, (kind, hid, _) in values.items()
                if kind == 0x0102 and prop < 0x8000 and prop not in tags and
                prop not in shaped and hid and not hid & 0x1F and
                not self.given_elsewhere(obj, prop)}

    def unseen_binary_boundary(self, field, obj, offsets, i, before, after):
        """Marks the page map's boundary between two binaries of a message that no table of the
        reader knows and nothing repeats as one whose move by a byte no reader can tell: each
        is still a binary, of a size nothing fixes. Measured: tika's 0x120B (9 bytes) and
        0x3014 (12 bytes) stand side by side in its 8 messages, as its recipient rows' 0x0C24
        and 0x0C25 do, and no public material gives any of them a shape."""
        if not before or not after:
            return

        def unseen(new):
            return offsets[i - 1] < new < offsets[i + 1] and abs(new - offsets[i]) == 1
        field.bytes_after = lambda new: new
        field.undetectable = unseen

    def row_texts(self, obj, heap):
        """The 8-bit texts of a recipient row, or of a message's own values, that nothing
        repeats, by heap id: (owner, property). Another record gives a row's cells of
        RECIPIENT_GIVEN, and a text equal (case aside) to another text of its row."""
        found = {}
        values = heap.properties()
        if values is not None:
            for prop, (kind, hid, _) in values.items():
                if kind == 0x001E and hid and not hid & 0x1F and \
                        not self.given_elsewhere(obj, prop):
                    found[hid] = ("context", prop)
            return found
        info = heap.table()
        if obj[1] != RECIPIENT_TABLE or not info or obj[0].nid & 0x1F not in MESSAGE_NODES:
            return found
        for r, row in enumerate(layout.table_rows(self.blocks, obj[3], heap, info) or []):
            cells = {}
            for tag in info["columns"]:
                hid = layout.cell(info, row, tag)
                if tag & 0xFFFF == 0x001E and layout.present(info, row, tag) and hid and \
                        not hid & 0x1F:
                    cells[hid] = (tag >> 16, (heap.alloc(hid) or b"").lower())
            for hid, (prop, text) in cells.items():
                if prop not in RECIPIENT_GIVEN | NOT_STATED and text and \
                        sum(other == text for _, other in cells.values()) == 1:
                    found[hid] = (("row", r), prop)
        return found

    def unseen_text_boundary(self, field, page, offsets, i, before, after):
        """Marks the page map's boundary between two 8-bit texts of one owner that nothing
        repeats as one whose move by a byte no reader can tell: one text gains the other's
        byte, and both still read as texts (no NUL inside, no control character at the end).
        Measured: an EX recipient's SMTP address (0x39FE) and alias (0x39FF), the one pair of
        the samples' recipient rows that stand side by side, are given by no other record. The
        alias is the distinguished name's last /CN= in 7 of the 11 rows of the samples that keep
        one (gopst-32-bit) and the SMTP address's local part in the other 4 (tika-testPST), and
        by neither in general: no rule of a healthy row holds either one."""
        if not before or not after or before[0] != after[0]:
            return

        def reads_as_text(raw):
            return bool(raw) and 0 not in raw and (raw[-1] >= 0x20 or raw[-1] in b"\t\r\n")

        def unseen(new):
            if not offsets[i - 1] < new < offsets[i + 1] or abs(new - offsets[i]) != 1:
                return False
            return reads_as_text(page[offsets[i - 1]:new]) and \
                reads_as_text(page[new:offsets[i + 1]])
        field.bytes_after = lambda new: new
        field.undetectable = unseen

    def bth_fields(self):
        for obj, heap, what in self.heaps():
            roots = []
            if heap.client == 0xBC:
                roots.append(heap.root)
            info = heap.table()
            if info:
                roots.append(info["row_index"])
            hids = self.hids(heap)
            for root in roots:
                header = heap.alloc(root)
                if header is None or len(header) < 8 or header[0] != 0xB5:
                    continue
                for name, at, width, past, others in (
                        ("bType", 0, 1, None, ()), ("cbKey", 1, 1, None, (2, 4, 8, 16)),
                        ("cbEnt", 2, 1, None, (2, 4, 6, 8)), ("bIdxLevels", 3, 1, 9, (0, 1, 2)),
                        ("hidRoot", 4, 4, self.missing_hid(heap), hids)):
                    self.add("f-bth", "bth." + name, self.in_heap(heap, obj, root, at), width,
                             past, others, what=what)
                key, levels, hid = header[1], header[3], u32(header, 4)
                self.bth_index(heap, obj, hid, key, levels, hids, what, 0)

    def bth_index(self, heap, obj, hid, key, level, hids, what, depth):
        raw = heap.alloc(hid)
        if level == 0 or raw is None or depth > 4 or not key:
            return
        for at in range(0, len(raw) - key - 3, key + 4):
            self.add("f-bth", "bth.index.key", self.in_heap(heap, obj, hid, at), key, None, (),
                     what=what)
            self.add("f-bth", "bth.index.hid", self.in_heap(heap, obj, hid, at + key), 4,
                     self.missing_hid(heap), hids, what=what)
            self.bth_index(heap, obj, u32(raw, at + key), key, level - 1, hids, what, depth + 1)

    def pc_fields(self):
        for obj, heap, what in self.heaps():
            values = heap.properties()
            if not values:
                continue
            hids = self.hids(heap)
            subnodes = [e[0] for e in self.blocks.subnodes(obj[3])]
            by_type = collections.defaultdict(list)
            for prop, (kind, value, _) in values.items():
                by_type[kind].append(value)
            for prop, (kind, value, (hid, at)) in sorted(values.items()):
                label = "%s property 0x%04x type 0x%04x" % (what, prop, kind)
                self.add("f-pc", "pc.tag", self.in_heap(heap, obj, hid, at), 2, 0xFFFE,
                         [p for p in values if p != prop], what=label)
                self.unseen_tag_move(self.found["f-pc"][-1], obj, values, prop, kind)
                self.add("f-pc", "pc.type", self.in_heap(heap, obj, hid, at + 2), 2, 0x8001,
                         PROPERTY_TYPES, what=label)
                if value == 0 and (kind in EMPTY_AS_ANY or kind in ZERO_IN_PLACE):
                    self.unseen_zero_retype(self.found["f-pc"][-1], obj, prop)
                elif kind in ZERO_IN_PLACE:
                    self.unseen_number_retype(self.found["f-pc"][-1], obj, prop, value)
                elif value and value & 0x1F == 0 and kind not in ZERO_IN_PLACE:
                    self.unseen_heap_retype(self.found["f-pc"][-1], obj, prop, kind,
                                            heap.alloc(value))
                where = self.in_heap(heap, obj, hid, at + 4)
                if value and value & 0x1F == 0 and heap.alloc(value) is not None and \
                        kind not in (0x0002, 0x0003, 0x000B):
                    self.add("f-pc", "pc.value.hid", where, 4, self.missing_hid(heap), hids,
                             what=label)
                    # Made 0, the value is stored empty, as healthy files store empty values:
                    # measured over the 26 samples, 1,248 records of named properties, 2,148 of
                    # attachments' 0x3702 to 0x3704 and 1,330 of 43 other standard tags (0x0037,
                    # 0x0070, 0x3001 among them) have heap id 0. Where nothing else gives the
                    # value, an emptied one reads as sound; not a version history, which none of
                    # the samples' 33 leaves empty (each is 24 bytes).
                    self.unseen_change(self.found["f-pc"][-1], obj, prop, kind)
                    if prop in PERSON_NAMES and not self.name_given(obj, values, prop):
                        self.found["f-pc"][-1].undetectable = \
                            lambda raw, prop=prop, kind=kind: raw is not None and fits_type(
                                prop, kind, raw)
                    self.found["f-pc"][-1].bytes_after = \
                        lambda new, prop=prop: b"" if new == 0 and prop not in NEVER_EMPTY else None
                    self.add("f-pc", "pc.value.size", ("size", obj[2], value), 0, what=label)
                    self.unseen_change(self.found["f-pc"][-1], obj, prop, kind)
                    self.unseen_tracking_change(self.found["f-pc"][-1], prop, kind,
                                                heap.alloc(value))
                    # A message's topic is the subject without its prefix in all 434 messages
                    # of the 26 samples that keep both, but a reply keeps its thread's topic
                    # whatever its subject is edited to ("Lunch" beside "RE: Lunch at noon"):
                    # a topic cut or lengthened reads as such a reply's, and the reader holds it
                    # only where it is emptied beside a subject (or a table row gives it).
                    if prop == TOPIC and obj[0].nid & 0x1F in MESSAGE_NODES and \
                            not self.given_by_table(obj, prop):
                        self.found["f-pc"][-1].undetectable = \
                            lambda raw, kind=kind: bool(raw) and fits_type(TOPIC, kind, raw)
                elif value & 0x1F and value in subnodes:
                    self.add("f-pc", "pc.value.nid", where, 4, self.missing_nid, subnodes,
                             what=label)
                    # Made 0, the value is stored empty.
                    self.unseen_change(self.found["f-pc"][-1], obj, prop, kind)
                    self.found["f-pc"][-1].bytes_after = lambda new: b"" if new == 0 else None
                else:
                    self.add("f-pc", "pc.value.inline", where, 4, None, by_type[kind],
                             what=label, stated=self.stated_values(obj, prop, kind, value))

    def tc_fields(self):
        for obj, heap, info in tables(self.view):
            what = "table 0x%x of 0x%x" % (obj[1], obj[0].nid)
            hids = self.hids(heap)
            root, width = heap.root, info["width"]
            raw = heap.alloc(root)
            columns = sorted(info["columns"].items(), key=lambda c: c[1])
            count = raw[1]
            for name, at, size, past, others in (
                    ("bType", 0, 1, None, ()), ("cCols", 1, 1, count + 1, ()),
                    ("rgib.4b", 2, 2, width + 1, ()), ("rgib.2b", 4, 2, width + 1, ()),
                    ("rgib.1b", 6, 2, width + 1, ()), ("rgib.bm", 8, 2, width * 2 + 8, ()),
                    ("hidRowIndex", 10, 4, self.missing_hid(heap), hids),
                    ("hnidRows", 14, 4, self.missing_hid(heap), hids),
                    ("hidIndex", 18, 4, self.missing_hid(heap), hids)):
                self.add("f-tc", "tcinfo." + name, self.in_heap(heap, obj, root, at), size, past,
                         others, what=what)
            tags = [u32(raw, 22 + 8 * i) for i in range(count) if 30 + 8 * i <= len(raw)]
            ibs = [u16(raw, 26 + 8 * i) for i in range(len(tags))]
            bits = [raw[29 + 8 * i] for i in range(len(tags))]
            for i, tag in enumerate(tags):
                at = 22 + 8 * i
                label = "%s column 0x%08x" % (what, tag)
                for name, off, size, past, others in (
                        ("tag", 0, 4, None, tags), ("ibData", 4, 2, width, ibs),
                        ("cbData", 6, 1, None, (1, 2, 4, 8)),
                        ("iBit", 7, 1, (count + 7) // 8 * 8, bits)):
                    self.add("f-tc", "tcoldesc." + name, self.in_heap(heap, obj, root, at + off),
                             size, past, others, what=label)
                    if name == "tag":
                        self.unseen_column_retype(self.found["f-tc"][-1], obj, heap, info, tag)
            records = heap.records(info["row_index"]) or []
            row_ids = [u32(k, 0) for _, _, k, _ in records if len(k) == 4]
            rows = [int.from_bytes(v, "little") for _, _, _, v in records]
            for hid, at, key, value in records:
                self.add("f-tc", "rowindex.rowid", self.in_heap(heap, obj, hid, at), len(key),
                         None, row_ids, what=what)
                self.add("f-tc", "rowindex.row", self.in_heap(heap, obj, hid, at + len(key)),
                         len(value), len(records), rows, what=what)
            self.row_matrix(obj, heap, info, raw, columns, width, hids, what)

    def row_matrix(self, obj, heap, info, raw, columns, width, hids, what):
        rows = info["rows"]
        places = []  # (where of the row's first byte as a function, row bytes)
        if rows and not rows & 0x1F and heap.alloc(rows):
            matrix = heap.alloc(rows)
            for r in range(len(matrix) // width):
                places.append((lambda at, r=r: self.in_heap(heap, obj, rows, r * width + at),
                               matrix[r * width:(r + 1) * width]))
        elif rows & 0x1F:
            for nid, bid, _, _, _ in self.blocks.subnodes(obj[3]):
                if nid != rows:
                    continue
                for leaf in self.blocks.leaves(bid) or []:
                    content = self.blocks.read(leaf) or b""
                    for r in range(len(content) // width):
                        places.append((lambda at, leaf=leaf, r=r: ("block", leaf, r * width + at),
                                       content[r * width:(r + 1) * width]))
        bitmap_at, bitmap_end = u16(raw, 6), u16(raw, 8)
        for r, (where, row) in enumerate(places[:64]):
            label = "%s row %d" % (what, r)
            for tag, (ib, cb) in columns:
                if ib + cb > width or cb not in (1, 2, 4, 8):
                    continue
                value = int.from_bytes(row[ib:ib + cb], "little")
                kind = tag & 0xFFFF
                if tag == 0x67F20003:
                    name = "row.rowid"
                    others = [int.from_bytes(o[ib:ib + cb], "little") for _, o in places]
                    past = None
                elif cb == 4 and (kind in HEAP_VALUE_TYPES or kind & 0x1000) and value:
                    name, others, past = "row.cell.hid", hids, self.missing_hid(heap)
                else:
                    name, past = "row.cell.value", None
                    others = [int.from_bytes(o[ib:ib + cb], "little") for _, o in places[:16]]
                self.add("f-tc", name, where(ib), cb, past, others,
                         what="%s column 0x%08x" % (label, tag),
                         stated=self.stated_cell(obj, info, row, tag)
                         if name == "row.cell.value" else None)
                # Made 0, a recipient's text or binary is stored empty, as healthy rows store
                # some: where no other value of the row gives it (its entry ids and search key
                # give its address), an emptied one reads as sound.
                if name == "row.cell.hid" and obj[1] == RECIPIENT_TABLE and \
                        kind in EMPTY_AS_ANY and tag not in ENTRY_ID_CELLS and \
                        tag >> 16 not in ROW_TEXTS_GIVEN | RECIPIENT_GIVEN | {0x300B}:
                    self.found["f-tc"][-1].bytes_after = lambda new: new
                    self.found["f-tc"][-1].undetectable = lambda new: new == 0
            for at in range(bitmap_at, min(bitmap_end, width)):
                self.add("f-tc", "row.ceb", where(at), 1, None,
                         [o[at] for _, o in places[:16]], what=label)
                self.unseen_bits(self.found["f-tc"][-1], info, columns, row, at - bitmap_at)

    def unseen_column_retype(self, field, obj, heap, info, tag):
        """Marks the tag of a recipient table's column of a 32-bit number or a float as one
        whose type, made the other, leaves a file no reader can tell from one that held those
        values, where the reader's type table fixes no type for the property and no other
        record gives it (RECIPIENT_GIVEN): a recipient is kept in its row alone, and each cell
        reads as a number; as a float, where none is a denormal (which the reader names).
        Measured: pstsdk's and tika's 0x5FEB (which no table fixes) is a number 0 in all 7
        rows that keep it. So is an attachment table's column of a property no attachment of
        the message keeps and the reader does not hold the row to (quickbrownfox's 0x6909, a
        number in its table alone)."""
        prop, kind = tag >> 16, tag & 0xFFFF
        if kind not in (0x0003, 0x0004) or obj[1] not in (RECIPIENT_TABLE, ATTACHMENT_TABLE) or \
                obj[1] == RECIPIENT_TABLE and prop in RECIPIENT_GIVEN or \
                obj[1] == ATTACHMENT_TABLE and (prop in ATTACHMENT_ROW_HELD or any(
                    prop in (h.properties() or {}) for o, h in self.view.heaps(
                        lambda o: True) if o[0].nid == obj[0].nid and o[1] & 0x1F == 0x05)):
            return
        rows = layout.table_rows(self.blocks, obj[3], heap, info)
        if rows is None:
            return
        cells = [layout.cell(info, row, tag) or 0 for row in rows
                 if layout.present(info, row, tag)]
        denormal = any(c & 0x7F800000 == 0 and c & 0x007FFFFF != 0 for c in cells)
        reads = {0x0003: True, 0x0004: not denormal}

        def unseen(new):
            return new >> 16 == prop and reads.get(new & 0xFFFF, False) and \
                self.type_given(prop, new & 0xFFFF)
        field.bytes_after = lambda new: new
        field.undetectable = unseen

    def unseen_bits(self, field, info, columns, row, byte):
        """Marks a byte of a row's cell-existence bitmap as one whose change no reader can tell
        where each bit it changes is one no column has, sets or clears the bit of a text or
        binary stored empty that no other value of the row gives (ROW_TEXTS_GIVEN), or the bit
        of a number or flag whose cell holds 0 (a value of its type no other record gives, and
        one healthy rows keep or leave out alike: the recipients' track status 0x5FFF is absent
        from 52 of the samples' 512 rows that have its column). Bits of no column are set in
        healthy rows:
        measured, 133 of the 26 samples' 3,229 table rows and 192 of their splits' 3,737 set
        some (200-recipients' recipient rows among them)."""
        by_bit = {info["bits"][tag]: (tag, ib, cb) for tag, (ib, cb) in columns
                  if tag in info["bits"]}
        old = row[info["bitmap"] + byte] if info["bitmap"] + byte < len(row) else 0
        display_type = None
        if DISPLAY_TYPE in info["bits"] and layout.present(info, row, DISPLAY_TYPE):
            display_type = layout.cell(info, row, DISPLAY_TYPE)

        def unseen(new):
            for b in range(8):
                mask = 0x80 >> b
                column = by_bit.get(byte * 8 + b)
                if not (old ^ new) & mask or column is None:
                    continue
                tag, ib, cb = column
                if tag & 0xFFFF in EMPTY_AS_ANY and not any(row[ib:ib + cb]) and \
                        tag >> 16 not in RECIPIENT_GIVEN | ROW_TEXTS_GIVEN:
                    continue
                if tag == DISPLAY_TYPE_EX and display_type is not None and \
                        type_ex_agrees(int.from_bytes(row[ib:ib + cb], "little"), display_type):
                    continue
                if tag & 0xFFFF not in STATED_TYPES or tag >> 16 in NOT_STATED or \
                        tag >> 16 in RECIPIENT_GIVEN and tag >> 16 not in RECIPIENT_STATED or \
                        any(row[ib:ib + cb]):
                    return False
            return True
        field.bytes_after = lambda new: new
        field.undetectable = unseen

    # --- property values read as streams: the name map's, a compressed RTF body

    def value_of(self, obj, hnid):
        return read_value(self.blocks, obj[2], obj[3], hnid)

    def namemap_fields(self):
        for obj, heap, what in self.heaps():
            if obj[1] != NAME_MAP or obj[0].nid != NAME_MAP:
                continue
            values = heap.properties() or {}
            streams = {}
            for prop in (0x0002, 0x0003, 0x0004):
                if prop in values:
                    streams[prop] = self.value_of(obj, values[prop][1]) or b""
            guids = streams.get(0x0002, b"")
            names = streams.get(0x0004, b"")
            entries = streams.get(0x0003, b"")
            count = len(entries) // 8
            guid_count = len(guids) // 16

            def add_entries(stream_prop, raw, prefix):
                hnid = values[stream_prop][1]
                ids = [u32(raw, 8 * i) for i in range(len(raw) // 8)]
                idx = [u16(raw, 8 * i + 6) for i in range(len(raw) // 8)]
                for i in range(len(raw) // 8):
                    at, n = 8 * i, raw[8 * i + 4] & 1
                    where = ("value", obj[2], obj[3], hnid)
                    label = "%s entry %d" % (prefix, i)
                    self.add("f-namemap", prefix + ".dwPropertyID", where + (at,), 4,
                             len(names) if n else None, ids, what=label)
                    self.add("f-namemap", prefix + ".wGuid", where + (at + 4,), 2,
                             (3 + guid_count) << 1 | n,
                             [g << 1 | n for g in range(1, 3 + guid_count)], what=label)
                    self.add("f-namemap", prefix + ".wPropIdx", where + (at + 6,), 2, count,
                             idx, what=label)

            if 0x0003 in values:
                add_entries(0x0003, entries, "namemap.entry")
            for prop in sorted(p for p in values if 0x1000 <= p < 0x2000)[:8]:
                bucket = self.value_of(obj, values[prop][1])
                if bucket:
                    add_entries(prop, bucket, "namemap.bucket")
            if 0x0004 in values:
                where, at, lengths = ("value", obj[2], obj[3], values[0x0004][1]), 0, []
                while at + 4 <= len(names):
                    lengths.append((at, u32(names, at)))
                    at += 4 + (u32(names, at) + 3) // 4 * 4
                for at, length in lengths:
                    self.add("f-namemap", "namemap.string.length", where + (at,), 4,
                             len(names) + 4, [n for _, n in lengths], what="name at %d" % at)
            if 0x0002 in values:
                where = ("value", obj[2], obj[3], values[0x0002][1])
                every = [int.from_bytes(guids[16 * i:16 * i + 16], "little")
                         for i in range(guid_count)]
                for i in range(guid_count):
                    self.add("f-namemap", "namemap.guid", where + (16 * i,), 16, None, every,
                             what="GUID %d" % i)
                    # The stream is the file's only record of a GUID: another one that names
                    # no set a reader knows and no other entry of the stream leaves a map of
                    # other names, which no reader can tell from the one it was.
                    field = self.found["f-namemap"][-1]
                    field.bytes_after = lambda new: new
                    field.undetectable = lambda new, every=every: unknown_set(new, every)

    def rtf_fields(self):
        for obj, heap, what in self.heaps():
            values = heap.properties() or {}
            if RTF_COMPRESSED not in values or values[RTF_COMPRESSED][0] != 0x0102:
                continue
            hnid = values[RTF_COMPRESSED][1]
            stream = self.value_of(obj, hnid)
            if not stream or len(stream) < 16:
                continue
            where = ("value", obj[2], obj[3], hnid)
            size, raw_size = u32(stream, 0), u32(stream, 4)
            for name, at, past, others in (
                    ("rtf.cbSize", 0, len(stream) + 64, ()),
                    ("rtf.cbRawSize", 4, raw_size * 4 + 4096, ()),
                    ("rtf.dwMagic", 8, None, (LZFU, MELA)), ("rtf.dwCRC", 12, None, ())):
                self.add("f-rtf", name, where + (at,), 4, past, others,
                         None if name == "rtf.dwCRC" else seal_rtf, what=what)


def seal_rtf(stream):
    """A compressed RTF stream's CRC made to agree again with what its header says it holds."""
    if u32(stream, 8) == LZFU:
        stream[12:16] = crc(stream[16:4 + u32(stream, 0)]).to_bytes(4, "little")


def tables(view):
    for obj, heap in view.heaps(lambda o: True):
        info = heap.table()
        if info and info["width"]:
            yield obj, heap, info


def subnode_leaves(blocks, sub_bid, nid):
    for entry_nid, bid, _, _, _ in blocks.subnodes(sub_bid):
        if entry_nid == nid:
            return blocks.leaves(bid)
    return None


def read_value(blocks, data_bid, sub_bid, hnid):
    """A property value's bytes, from its heap allocation or its subnode's data tree."""
    if hnid & 0x1F == 0:
        heap = layout.Heap(blocks, data_bid)
        return heap.alloc(hnid) if heap.ok else None
    leaves = subnode_leaves(blocks, sub_bid, hnid)
    parts = [blocks.read(leaf) for leaf in leaves or []]
    return None if not parts or None in parts else b"".join(parts)


def find_all(data, structure, view):
    """Every field of the sample, by family."""
    walk = Walk(data, structure, view)
    for step in (walk.header, walk.btpages, walk.trailers, walk.xblocks, walk.slblocks,
                 walk.heap_fields, walk.bth_fields, walk.pc_fields, walk.tc_fields,
                 walk.namemap_fields, walk.rtf_fields):
        try:
            step()
        except (IndexError, ValueError, KeyError, TypeError, AttributeError):
            continue  # a structure this reading of it does not follow: no fields of it
    return walk.found


def set_field(data, blocks, field, mutation, rng):
    """Changes one field in data; (old, new) or None when the mutation leaves it as it was or
    the change does not fit where it lies."""
    where = field.where
    if where[0] == "size":
        _, data_bid, hid = where
        heap = layout.Heap(blocks, data_bid)
        old = heap.alloc(hid)
        if old is None:
            return None
        # An allocation's size is no field of its own: it has no all-ones value ("past"
        # makes it run beyond its room).
        new = {"zero": b"", "plus1": old + b"\0", "minus1": old[:-1],
               "past": old + bytes(4096), "other": old[:len(old) // 2]}.get(mutation)
        if new is None or len(new) == len(old):
            return None
        heap.set_alloc(hid, new)
        return (len(old), len(new), bytes(new)) if heap.save(data) else None
    if where[0] == "file":
        buf, at, commit = data, where[1], lambda: True
    elif where[0] == "block":
        raw = blocks.read(where[1])
        if raw is None:
            return None
        buf, at = bytearray(raw), where[2]
        commit = lambda: blocks.write(data, where[1], buf)
    elif where[0] == "heap":
        heap = layout.Heap(blocks, where[1])
        if where[2] >= len(heap.pages):
            return None
        buf, at = heap.pages[where[2]], where[3]
        heap.changed.add(where[2])
        commit = lambda: heap.save(data)
    else:
        buf, at, commit = value_container(data, blocks, where)
        if buf is None:
            return None
    width = field.width
    if at + width > len(buf):
        return None
    old = int.from_bytes(buf[at:at + width], "little")
    new = new_value(field, old, mutation, rng)
    if new is None or new == old:
        return None
    buf[at:at + width] = new.to_bytes(width, "little")
    if field.fix:
        field.fix(buf)
    return (old, new) if commit() else None


def value_container(data, blocks, where):
    """A property value as one buffer, and how to write it back where it lies."""
    _, data_bid, sub_bid, hnid, at = where
    if hnid & 0x1F == 0:
        heap = layout.Heap(blocks, data_bid)
        value = heap.alloc(hnid) if heap.ok else None
        if value is None:
            return None, 0, None
        buf = bytearray(value)

        def commit():
            heap.set_alloc(hnid, buf)
            return heap.save(data)
        return buf, at, commit
    leaves = subnode_leaves(blocks, sub_bid, hnid) or []
    parts = [blocks.read(leaf) for leaf in leaves]
    if not parts or None in parts:
        return None, 0, None
    buf = bytearray(b"".join(parts))

    def commit():
        start = 0
        for leaf, part in zip(leaves, parts):
            piece = buf[start:start + len(part)]
            start += len(part)
            if piece != part and not blocks.write(data, leaf, piece):
                return False
        return True
    return buf, at, commit


def mutate(data, family, rng, found, blocks):
    """One field of the family, picked by name first (so that every kind of field is tried as
    often) and then by instance, changed by one of the six mutations; (data, what, changed
    ranges, field name, whether the file merely states the new value) or None when the sample
    has no such field."""
    fields = found.get(family) or []
    names = sorted({f.name for f in fields})
    if not names:
        return None
    for _ in range(24):
        name = rng.choice(names)
        field = rng.choice([f for f in fields if f.name == name])
        for mutation in rng.sample(MUTATIONS, len(MUTATIONS)):
            copy = bytearray(data)
            made = set_field(copy, blocks, field, mutation, rng)
            if made is None or copy == data:
                continue  # a copy the same as the sample is no run
            what = "%s %s: 0x%x made 0x%x (%s)" % (field.name, mutation, made[0], made[1],
                                                    field.what or "where found")
            stated = bool(field.stated and field.stated(made[1]))
            if not stated and field.undetectable:
                after = field.bytes_after(made[1]) if field.bytes_after else made[2]
                stated = "undetectable" if field.undetectable(after) else False
            return copy, what, [(0, len(copy))], "%s %s" % (field.name, mutation), stated
    return None
