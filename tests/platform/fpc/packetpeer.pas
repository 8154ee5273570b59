{ Independent peer for the data-packet tests: Free Pascal's fcl-db
  (TBufDataset with its XML data-packet reader) reads and writes packets.

    packetpeer dump  <file>          prints fields and visible rows
    packetpeer copy  <in> <out>      loads a packet and saves it again (XML)
    packetpeer write <out>           writes a packet with every field type
    packetpeer changes <out>         writes a packet with pending changes

  Dump format, one item a line, values escaped (\\ \n \r \t):
    FIELD<tab>name<tab>type<tab>size
    ROW
    name<tab>value        (value "<null>" for a null)
  Dates and numbers use fixed settings: yyyy-mm-dd, hh:nn:ss.zzz and ".".

  Text is handled as on Windows: strings hold Windows-1252 bytes and the
  conversion to and from the XML document's characters is the plain one of
  Free Pascal's default string manager (character N is byte N), so a
  reference &#150; reads as the en dash and &#8211; as "?". The dump prints
  those bytes as they are (Windows-1252). }
program packetpeer;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils, DB, BufDataset, XMLDatapacketReader, base64, TypInfo;

function Escape(const S: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do
    case S[I] of
      '\': Result := Result + '\\';
      #10: Result := Result + '\n';
      #13: Result := Result + '\r';
      #9: Result := Result + '\t';
    else
      Result := Result + S[I];
    end;
end;

procedure PinFormats;
begin
  DefaultSystemCodePage := 1252;
  DefaultFormatSettings.DecimalSeparator := '.';
  DefaultFormatSettings.ThousandSeparator := ',';
  DefaultFormatSettings.DateSeparator := '-';
  DefaultFormatSettings.ShortDateFormat := 'yyyy-mm-dd';
  DefaultFormatSettings.TimeSeparator := ':';
  DefaultFormatSettings.LongTimeFormat := 'hh:nn:ss.zzz';
  DefaultFormatSettings.ShortTimeFormat := 'hh:nn:ss.zzz';
end;

function ValueText(F: TField): string;
begin
  if F.IsNull then
    Exit('<null>');
  case F.DataType of
    ftBlob, ftBytes, ftVarBytes: Result := EncodeStringBase64(F.AsString);
    ftDateTime: Result := FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', F.AsDateTime);
    ftTime: Result := FormatDateTime('hh:nn:ss.zzz', F.AsDateTime);
    ftBoolean: if F.AsBoolean then Result := 'TRUE' else Result := 'FALSE';
  else
    Result := F.AsString;
  end;
  Result := Escape(Result);
end;

procedure Dump(const FileName: string);
var
  D: TBufDataset;
  I: Integer;
begin
  D := TBufDataset.Create(nil);
  try
    D.LoadFromFile(FileName);
    for I := 0 to D.FieldCount - 1 do
      WriteLn('FIELD'#9, D.Fields[I].FieldName, #9,
        GetEnumName(TypeInfo(TFieldType), Ord(D.Fields[I].DataType)), #9, D.Fields[I].Size);
    D.First;
    while not D.EOF do
    begin
      WriteLn('ROW');
      for I := 0 to D.FieldCount - 1 do
        WriteLn(D.Fields[I].FieldName, #9, ValueText(D.Fields[I]));
      D.Next;
    end;
  finally
    D.Free;
  end;
end;

procedure Copy(const InName, OutName: string);
var
  D: TBufDataset;
begin
  D := TBufDataset.Create(nil);
  try
    D.LoadFromFile(InName);
    D.SaveToFile(OutName, dfXML);
  finally
    D.Free;
  end;
end;

function CreateAllTypes: TBufDataset;
begin
  Result := TBufDataset.Create(nil);
  with Result.FieldDefs do
  begin
    Add('ID', ftInteger);
    Add('PEQ', ftSmallint);
    Add('GRANDE', ftLargeint);
    Add('VALOR', ftFloat);
    Add('MOEDA', ftCurrency);
    Add('NUM', ftBCD, 2);
    Add('CODIGO', ftString, 30);
    Add('FIXO', ftFixedChar, 10);
    Add('TEXTO', ftMemo);
    Add('DATA', ftDate);
    Add('MOMENTO', ftDateTime);
    Add('ATIVO', ftBoolean);
  end;
  Result.CreateDataset;
end;

procedure WriteAllTypes(const OutName: string);
var
  D: TBufDataset;
begin
  D := CreateAllTypes;
  try
    D.Append;
    D.FieldByName('ID').AsInteger := 2147483647;
    D.FieldByName('PEQ').AsInteger := -32768;
    D.FieldByName('GRANDE').AsLargeInt := 9007199254740993;
    D.FieldByName('VALOR').AsFloat := 0.1;
    D.FieldByName('MOEDA').AsCurrency := 1234567.89;
    D.FieldByName('NUM').AsCurrency := -0.05;
    { "Consignações – ISS" in Windows-1252 }
    D.FieldByName('CODIGO').AsString := 'Consigna'#$E7#$F5'es '#$96' ISS';
    D.FieldByName('FIXO').AsString := 'AB';
    D.FieldByName('TEXTO').AsString := 'linha 1'#13#10'Ca'#$E7#$E3'o & <x> "q"';
    D.FieldByName('DATA').AsDateTime := EncodeDate(2024, 1, 31);
    D.FieldByName('MOMENTO').AsDateTime := EncodeDate(2023, 12, 31) + EncodeTime(23, 59, 58, 123);
    D.FieldByName('ATIVO').AsBoolean := True;
    D.Post;
    D.Append;
    D.FieldByName('ID').AsInteger := 2;
    D.FieldByName('CODIGO').AsString := 'Cau'#$E7#$F5'es';
    D.FieldByName('ATIVO').AsBoolean := False;
    D.Post;
    D.MergeChangeLog;
    D.SaveToFile(OutName, dfXML);
  finally
    D.Free;
  end;
end;

{ Three rows saved, then: row 2 changed, row 3 deleted, one row inserted;
  the changes stay pending in the packet. }
procedure WriteChanges(const OutName: string);
var
  D: TBufDataset;
  I: Integer;
begin
  D := TBufDataset.Create(nil);
  try
    D.FieldDefs.Add('ID', ftInteger);
    D.FieldDefs.Add('NOME', ftString, 20);
    D.CreateDataset;
    for I := 1 to 3 do
      D.AppendRecord([I, 'linha ' + IntToStr(I)]);
    D.MergeChangeLog;
    D.Locate('ID', 2, []);
    D.Edit;
    D.FieldByName('NOME').AsString := 'alterada';
    D.Post;
    D.Locate('ID', 3, []);
    D.Delete;
    D.AppendRecord([4, 'nova']);
    D.SaveToFile(OutName, dfXML);
  finally
    D.Free;
  end;
end;

begin
  PinFormats;
  try
    if (ParamCount = 2) and (ParamStr(1) = 'dump') then
      Dump(ParamStr(2))
    else if (ParamCount = 3) and (ParamStr(1) = 'copy') then
      Copy(ParamStr(2), ParamStr(3))
    else if (ParamCount = 2) and (ParamStr(1) = 'write') then
      WriteAllTypes(ParamStr(2))
    else if (ParamCount = 2) and (ParamStr(1) = 'changes') then
      WriteChanges(ParamStr(2))
    else
    begin
      WriteLn(StdErr, 'usage: packetpeer dump|copy|write|changes ...');
      Halt(2);
    end;
  except
    on E: Exception do
    begin
      WriteLn(StdErr, E.ClassName, ': ', E.Message);
      Halt(1);
    end;
  end;
end.
