#pragma once
// The company's tax-account database "verotili.vet" in the folder shared
// with the payroll program (vatreturn/yhteiskansio.h). Its five tables keep
// the field names, order and types that the payroll program also reads:
//   ALV                      Tiedosto, Taulukko, Päiväys, ALV
//   TAS                      Tiedosto, Taulukko, Päiväys, Selite, Määrä
//   Itse maksetut            Päiväys, Määrä
//   Verohallinnon määräämät  Päiväys, Selite, Määrä
//   Verotililaskelma         Kirjauspäivä, Selite, Määrä, Maksamatta, Järjestys
// Amounts are texts with two decimals and a decimal comma ("1234,50", read
// back with fe_yleisval); dates are date fields. `TAS_apu` is a work table of
// the statement build with the fields of `TAS`.
#include <QString>
#include <functional>

class Tietokanta;

inline const QString kVerotiliTiedosto = QStringLiteral("verotili.vet");

// fe_YtunnuksenYhteiskansio() + "verotili.vet".
QString VerotiliPolku();

// Makes sure the database at `polku` exists: a file of that name is used
// as it is. A new one is built under a temporary name in the same folder
// and renamed into place only when all five tables exist, so a failed
// creation leaves no file behind; the failure is reported (step 8435).
// True when the file exists afterwards.
bool VerotiliDb_Luo(const QString& polku);

namespace verotilidb {
// Creates `TAS_apu` with the fields of `TAS`; throws Virhe.
void LuoTasApu(Tietokanta& db);
// Tests inject a failure: called after each table of a new database with
// the number of tables made so far.
void AsetaLuonninTarkistus(std::function<void(int)> tarkistus);
}  // namespace verotilidb
