/*
 * Builds, locates and saves the SAGRES error log. CriaLogErros defines the log's fields on the
 * given dataset and attaches the handler that fills CORRIGIR from SOLUCAO. SalvaLogErros writes
 * that dataset's data packet to the path CaminhoLogErros chooses.
 */
#include "sagres/uLogErros.h"

#include "platform/files.h"

namespace sagres {

void CriaLogErros(platform::ClientDataSet& cdsXML_Erros)
{
    using platform::FieldType;
    // Closing and clearing first lets each run rebuild the log from scratch instead of adding
    // fields to the old definitions.
    cdsXML_Erros.Close();
    cdsXML_Erros.FieldDefs().clear();
    cdsXML_Erros.AddFieldDef(QStringLiteral("SEQ"), FieldType::Integer);
    cdsXML_Erros.AddFieldDef(QStringLiteral("STATUS"), FieldType::FixedString, 1);
    cdsXML_Erros.AddFieldDef(QStringLiteral("TIPO"), FieldType::FixedString, 60);
    cdsXML_Erros.AddFieldDef(QStringLiteral("ID"), FieldType::FixedString, 60);
    // A message is never cut: a database's reason runs past any width.
    cdsXML_Erros.AddFieldDef(QStringLiteral("ERRO"), FieldType::Memo);
    cdsXML_Erros.AddFieldDef(QStringLiteral("SOLUCAO"), FieldType::Memo);
    cdsXML_Erros.AddFieldDef(QStringLiteral("CORRIGIR"), FieldType::String, 250).kind =
        platform::FieldKind::InternalCalc;
    // A SOLUCAO of 300 characters shows its first 250 in CORRIGIR. This width matches the field's
    // size of 250.
    cdsXML_Erros.OnCalcFields = [](platform::ClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("CORRIGIR"))
            .setValue(ds.FieldByName(QStringLiteral("SOLUCAO")).AsString().left(250));
    };
    // This comes last, after every field definition and the handler are in place.
    cdsXML_Erros.CreateDataSet();
}

QString CaminhoLogErros()
{
    return platform::fileBesideProgram(kArquivoLogErros);
}

void SalvaLogErros(platform::ClientDataSet& cdsXML_Erros, const QString& caminho)
{
    platform::writeXmlPacketFile(caminho, cdsXML_Erros.Data());
}

} // namespace sagres
