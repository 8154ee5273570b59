#!/usr/bin/env python3
"""Writes the seed corpus (corpus/<target>/) and the reproducers of faults
already found (reproducers/<target>/) of the fuzz targets. The files are
committed; run this again only to change them."""
import io
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def put(kind, target, name, data):
    folder = os.path.join(HERE, kind, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- XML data packets -------------------------------------------------------
FIELDS = ('<FIELD attrname="ID" fieldtype="i4" required="true"/>'
          '<FIELD attrname="NOME" fieldtype="string" WIDTH="30"/>'
          '<FIELD attrname="VALOR" fieldtype="r8" SUBTYPE="Money" subtype="Money"/>'
          '<FIELD attrname="NUM" fieldtype="fixed" DECIMALS="2" WIDTH="18"/>'
          '<FIELD attrname="DATA" fieldtype="date"/>'
          '<FIELD attrname="MOMENTO" fieldtype="dateTime"/>'
          '<FIELD attrname="HORA" fieldtype="time"/>'
          '<FIELD attrname="ATIVO" fieldtype="boolean"/>'
          '<FIELD attrname="TEXTO" fieldtype="bin.hex" SUBTYPE="Text" subtype="Text"/>'
          '<FIELD attrname="BYTES" fieldtype="bin.hex" SUBTYPE="Binary" subtype="Binary"/>'
          '<FIELD attrname="LARGO" fieldtype="string.uni" WIDTH="20"/>')
ROW = ('<ROW ID="1" NOME="Consigna&#231;&#245;es &#150; ISS" VALOR="1234.5" NUM="-10.05" '
       'DATA="20240131" MOMENTO="20231231T23:59:58123" HORA="12:30:15007" ATIVO="TRUE" '
       'TEXTO="a&#13;&#10;b" BYTES="AAH/YWJj" LARGO="&#20013; &#8211;"/>')


def packet(fields, params, rows, decl='<?xml version="1.0" standalone="yes"?>  '):
    return (decl + '<DATAPACKET Version="2.0"><METADATA><FIELDS>' + fields + '</FIELDS>'
            + params + '</METADATA><ROWDATA>' + rows + '</ROWDATA></DATAPACKET>')


put("corpus", "packet_xml", "all-types.xml", packet(FIELDS, '<PARAMS LCID="1046"/>', ROW + '<ROW ID="2"/>'))
put("corpus", "packet_xml", "change-log.xml", packet(
    '<FIELD attrname="ID" fieldtype="i4"/><FIELD attrname="NOME" fieldtype="string" WIDTH="20"/>',
    '<PARAMS CHANGE_LOG="3 2 8 5 5 2 4 0 4"/>',
    '<ROW ID="1" NOME="linha 1"/><ROW RowState="1" ID="2" NOME="linha 2"/>'
    '<ROW RowState="8" NOME="alterada"/><ROW RowState="4" ID="4" NOME="nova"/>'
    '<ROW RowState="9" ID="3" NOME="linha 3"/>'))
put("corpus", "packet_xml", "windows-1252.xml", packet(
    '<FIELD attrname="NOME" fieldtype="string" WIDTH="20"/>', '<PARAMS/>',
    '<ROW NOME="S\xe3o Jo\xe3o \x96 PE"/>', '<?xml version="1.0" encoding="windows-1252"?>'))
put("corpus", "packet_xml", "fcl-db.xml", packet(
    '<FIELD fieldname="VALOR TOTAL" attrname="VALOR_x0020_TOTAL" fieldtype="fixed" WIDTH="2"/>'
    '<FIELD attrname="QUANDO" fieldtype="dateTime"/>', '<PARAMS/>',
    '<ROW VALOR_x0020_TOTAL="-0.05" QUANDO="2024-01-31T08:00:00.000"/>',
    '<?xml version="1.0" encoding="utf-8"?>'))
# An entity name with control characters made the error log unreadable.
put("reproducers", "packet_xml", "control-characters.xml", packet(
    '<FIELD attrname="NOME" fieldtype="string" WIDTH="64"/><FIELD attrname="LARGO" fieldtype="string.uni" WIDTH="9"/>',
    '<PARAMS TITULO="&#2;"/>', '<ROW NOME="Prefeitura&#1;&#0;&#31;" LARGO="\xee\x80\x80&#1;&#57344;"/>',
    '<?xml version="1.0" encoding="utf-8"?>'))


# ---- binary data packets ----------------------------------------------------
def bname(s):
    b = s.encode("cp1252")
    return struct.pack("<B", len(b)) + b


def bfield(name, size, code, attrs=0, props=b"", nprops=0):
    return bname(name) + struct.pack("<hHHH", size, code, attrs, nprops) + props


def bpacket(fields, rows_bytes, row_count):
    body = b"".join(fields)
    head = b"\x96\x19\xe0\xbd" + struct.pack("<iiHii", 1, 18, len(fields), row_count, 3)
    header_size = len(head) + 2 + len(body) + 2
    return head + struct.pack("<H", header_size) + body + struct.pack("<H", 0) + rows_bytes


B_FIELDS = [bfield("ID", 4, 1, 4), bfield("NOME", 30, 9 | 0x40), bfield("DATA", 4, 6),
            bfield("MOMENTO", 8, 8), bfield("VALOR", 8, 4)]
nome = "Consigna\xe7\xf5es \x96 ISS".encode("latin-1")
ms = (738915 + 1) * 86400000.0 + 8 * 3600000.0   # 2024-01-31 08:00
row = (b"\x00" + b"\x00\x00" + struct.pack("<i", 1) + struct.pack("<B", len(nome)) + nome
       + struct.pack("<i", 738915 + 1) + struct.pack("<d", ms) + struct.pack("<d", 1234.5))
null_row = b"\x04" + bytes([0b01010100, 0b00000001]) + struct.pack("<i", 2)
put("corpus", "packet_binary", "rows.bin", bpacket(B_FIELDS, row + null_row, 2))
put("corpus", "packet_binary", "empty.bin", bpacket([bfield("ID", 4, 1)], b"", 0))
# A date of INT_MIN days overflowed the day arithmetic.
bad_date = b"\x00\x00" + struct.pack("<i", -2**31)
put("reproducers", "packet_binary", "date-int-min.bin", bpacket([bfield("DATA", 4, 6)], bad_date, 1))


# ---- settings files ---------------------------------------------------------
put("corpus", "ini", "zunk.ini",
    "; settings of the suite\r\n[ZUNK]\r\nAno=2024\r\nCaminho_Base_Dados=C:\\zunk_8\\Cidades\\\r\n"
    "  Servidor  =  srv01  \r\nLista=1,2,3\r\nMunicipio=S\xe3o Jo\xe3o \x96 PE\r\nAspas=\"entre aspas\"\r\n"
    "Vazio=\r\n\r\n[MORVA_2014]\r\nBLOCO_NOTAS=notepad.exe\r\n[zunk]\r\nAno=1999\r\n")
put("corpus", "ini", "utf8-bom.ini", b"\xef\xbb\xbf[ZUNK]\nCidade=S\xc3\xa3o Jo\xc3\xa3o\n")
# The five bytes Windows-1252 leaves undefined were rewritten as "?".
put("reproducers", "ini", "undefined-bytes.ini", "[ZUNK]\r\nTexto=\x81\x8d\x8f\x90\x9d\r\n")


# ---- workbooks --------------------------------------------------------------
NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'


def xlsx(sheet_rows):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("xl/workbook.xml",
                   '<workbook ' + NS + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                   '<sheets><sheet name="Receitas" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr("xl/sharedStrings.xml", '<sst ' + NS + '><si><t>C\u00d3DIGO</t></si><si><t>Receitas</t></si></sst>')
        z.writestr("xl/styles.xml", '<styleSheet ' + NS + '><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>')
        z.writestr("xl/worksheets/sheet1.xml", '<worksheet ' + NS + '><sheetData>' + sheet_rows + '</sheetData></worksheet>')
    return out.getvalue()


put("corpus", "workbook", "receitas.xlsx", xlsx(
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
    '<row r="2"><c r="A2"><v>11125001</v></c><c r="B2" s="1"><v>45322</v></c>'
    '<c r="C2" t="inlineStr"><is><t>Cau\u00e7\u00f5es</t></is></c></row><row><c><v>1</v></c></row>'))
with open(os.path.join(HERE, "..", "platform", "fixtures", "receitas.xls"), "rb") as f:
    put("corpus", "workbook", "receitas.xls", f.read())
# A row numbered 2,000,000,000 made the reader allocate 64 GB; an overflowing
# column reference was undefined behaviour.
put("reproducers", "workbook", "row-2000000000.xlsx", xlsx('<row r="2000000000"><c><v>1</v></c></row>'))
put("reproducers", "workbook", "column-overflow.xlsx", xlsx('<row r="1"><c r="ZZZZZZZZZZZZZZZZ1"><v>1</v></c></row>'))


# ---- report layout templates -----------------------------------------------
put("corpus", "layout", "template.xml",
    '<?xml version="1.0" encoding="UTF-8"?>\n<report paper="a4" orientation="landscape" margins="10">'
    '<set name="lblTitulo" left="50" top="3" text="T\xcdTULO" size="12" bold="true" align="center"/>'
    '<band kind="detail" height="5" visible="true"><memo name="m" left="0" top="0" width="60" height="4">x</memo>'
    '<subreport name="sub" kind="section"><report><band kind="detail" height="4"/></report></subreport></band>'
    '<group name="G" field="NOME" keep-together="true"><header height="6"/><footer height="6"/></group>'
    '<band name="summary"><sum name="s" field="V" left="0" top="0" width="20" height="4"/>'
    '<system name="p" kind="page-n-of-m" left="0" top="0" width="20" height="4"/></band></report>\n'.encode("utf-8").decode("latin-1"))
# Sub-reports nested 20,000 deep exhausted the stack.
deep = 20000
put("reproducers", "layout", "nested-20000.xml",
    '<report><band kind="detail"><subreport name="s">' * deep + '<report/>' + '</subreport></band></report>' * deep)


# ---- numbers and dates ------------------------------------------------------
put("corpus", "numbers", "integer.txt", "12345")
put("corpus", "numbers", "float.txt", "-1234,56")
put("corpus", "numbers", "date.txt", "31/01/2024")
put("corpus", "numbers", "mask.bin", struct.pack("<d", 45322.5) + b"#,##0.00;(#,##0.00);zero")
put("corpus", "numbers", "date-mask.bin", struct.pack("<d", 45322.75) + b"dd/mm/yyyy hh:nn:ss dddd mmmm")
# Date values far outside the calendar overflowed the day arithmetic.
put("reproducers", "numbers", "date-9.2e18.bin", struct.pack("<d", 9.2e18) + b"dd/mm/yyyy")
put("reproducers", "numbers", "date-minus-9.2e18.bin", struct.pack("<d", -9.2e18) + b"dd/mm/yyyy")
put("reproducers", "numbers", "date-1e19.bin", struct.pack("<d", 1e19) + b"dd/mm/yyyy")
