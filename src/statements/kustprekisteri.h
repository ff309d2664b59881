#pragma once
// The company's cost-centre register "kpaikat.oma" (an SQLite file in the
// company folder, table Kustannuspaikat: Tunnus, "Otsikko TslTase",
// "Teksti tilikaudennimeen", Selite, Lisätieto1 .. Lisätieto20, all text) and
// the mandatory-cost-centre setting "kppakko.oma". Every routine opens the
// register on its own connection, so a backup or a restore never meets a
// held handle. A code is in the register once: every way in refuses a code
// that is already there, compared exactly.
#include <QString>
#include <QStringList>
#include <memory>

class Tietokanta;

QString KustpRekisteriTiedosto();  // "kpaikat.oma"
QString KustpPakkoTiedosto();      // "kppakko.oma"

// Creates the register file and its table when missing (step 7262 on failure).
void AlustaKustpPakko();
// The register opened (and made when missing). Throws Virhe.
std::unique_ptr<Tietokanta> AvaaKustpRekisteri();

// The mandatory cost centre is on ("kppakko.oma": chkPakko = "1").
bool KustpPakkoPaalla();
bool KustpOnRekisterissa(const QString& tunnus);
// Appends a code; an existing one is refused with "Kustannuspaikka 'x' on
// jo olemassa." and false.
bool LisaaKustp(const QString& tunnus);
// The message for a code already in the register.
QString KustpOnJoViesti(const QString& tunnus);

// The codes used in the journals of the period database, collected into a
// work file of the run's own ("~kpkayte-<tail>.tmp", table Viennit, removed
// when the run ends) and appended when not registered; blank
// codes never. Returns the codes appended.
QStringList LisaaKaytetytKustp(const QString& tilikausi);
// Appends the rows of a TAB text (CR LF or LF rows; a first line of field
// names is passed over). Codes already registered or repeated in the text
// are refused and named in one message; the rest are stored in one
// transaction. Returns the number stored.
int LiitaKustpTekstista(const QString& teksti);
// Deletes every row.
void TyhjennaKustp();

// The heading of a cost centre's block ("Otsikko TslTase", else the code)
// and its text for a period name ("Teksti tilikaudennimeen", else the code).
QString KustpOtsikko(const QString& tunnus);
QString KustpTilikaudenNimeen(const QString& tunnus);
