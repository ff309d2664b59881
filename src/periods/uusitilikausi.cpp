/*
 * Proposes names for a new accounting period, checks what the user entered and builds the period's
 * database from an earlier one. A filled UusiKausi goes first through TarkistaUusiKausi, which
 * stops at the first obstacle, and then to LuoTilikausiEdellisesta, which repeats the access
 * checks on the source files before it makes anything. The new database is filled in a fixed
 * order: chart and tables, own information, then opening balances, which need the accounts to be
 * there. The database is put in place before the frame copy, so a late frame failure costs the
 * frame and not the period. One process-wide hook hears the name of each working step.
 */
#include "periods/uusitilikausi.h"

#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "journal/paivakirjat.h"
#include "periods/rahayksikko.h"
#include "common/tiedostot.h"
#include "periods/tilikausitiedostot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostovahti.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The hook is a function-local static and starts empty, so LuonninVaihe does nothing until
// AsetaLuonninVahti has stored a function.
std::function<void(const QString&)>& vahti()
{
    static std::function<void(const QString&)> v;
    return v;
}

// Plain ASCII ranges are compared instead of asking QChar for letters, so "ä" and "ö" fail. The
// dot passes because TarkistaUusiKausi runs the whole name with its extension through this test.
bool sallittuMerkki(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

// Pads to two digits but does not cut: 4 gives "04", 12 gives "12" and 100 stays "100".
QString kaksinumeroinen(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Appends every source row of an ordered table by position over the fields
// both tables have, in the source's stored order.
void liitaRivit(Tietokanta& lahde, Tietokanta& uusi, const QString& taulu)
{
    const QString lt = lahde.TaulunNimi(taulu);
    if (lt.isEmpty())
        return;  // an older period without the table: nothing to bring
    // Fields are paired by position and not by name: field 3 of the source lands in field 3 of the
    // target. A field added in the middle of one table would shift the values after it, while
    // extra fields at the end are left out of the copy.
    const auto lk = lahde.Kentat(lt);
    const auto uk = uusi.Kentat(taulu);
    const int n = int(std::min(lk.size(), uk.size()));
    if (n == 0)
        return;
    QStringList lnimet, unimet, paikat;
    for (int i = 0; i < n; ++i) {
        lnimet << Lainaa(lk[size_t(i)].nimi);
        unimet << Lainaa(uk[size_t(i)].nimi);
        paikat << QStringLiteral("?");
    }
    // The target's order column gets fresh keys instead of the source's values, so the copied rows
    // line up with whatever the new table already holds.
    const bool jarjestys = uusi.OnkoRivijarjestys(taulu);
    if (jarjestys) {
        unimet << Lainaa(kRivijarjestys);
        paikat << QStringLiteral("?");
    }
    // Without the order column the query names no order, and the rows come as the engine returns
    // them.
    const QString jarjestysLahteessa =
        lahde.OnkoRivijarjestys(lt) ? QStringLiteral(" ORDER BY ") + Lainaa(kRivijarjestys) : QString();
    const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Lainaa(taulu), unimet.join(QLatin1Char(',')), paikat.join(QLatin1Char(',')));
    // Keys go up in steps of 1024: if the next free key is 1024, three rows get 1024, 2048 and
    // 3072.
    qint64 avain = jarjestys ? uusi.SeuraavaAvain(taulu) : 0;
    Lukija l(lahde, QStringLiteral("SELECT %1 FROM %2%3").arg(lnimet.join(QLatin1Char(',')), Lainaa(lt), jarjestysLahteessa));
    while (l.Seuraava()) {
        QVariantList arvot;
        for (int i = 0; i < n; ++i)
            arvot << l.Arvo(i);
        if (jarjestys) {
            arvot << avain;
            avain += 1024;
        }
        uusi.Suorita(lisays, arvot);
    }
}

}  // namespace

void AsetaLuonninVahti(std::function<void(const QString&)> v)
{
    vahti() = std::move(v);
}

void LuonninVaihe(const QString& vaihe)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test first.
    if (vahti())
        vahti()(vaihe);
}

// Steps back over the digits at the end and adds one to the number they form. The number is
// written without padding, so leading zeros are lost.
QString SeuraavaPaivakirjanNimi(const QString& nimi)
{
    int i = int(nimi.size());
    while (i > 0 && nimi[i - 1] >= QLatin1Char('0') && nimi[i - 1] <= QLatin1Char('9'))
        --i;
    // An empty name also ends here and comes back empty, because i and the size are both 0.
    if (i == nimi.size())
        return nimi;
    if (i == 0)
        return QString();
    return nimi.left(i) + QString::number(nimi.mid(i).toLongLong() + 1);
}

// Takes the first table whose name starts with "pvk01" in either letter case. Six characters are
// cut, the five of the prefix and the one after it, so "pvk01 tammikuu2024" is counted on from
// "tammikuu2024" to "tammikuu2025".
QString EnsimmaisenPaivakirjanEhdotus(Tietokanta& lahde)
{
    for (const QString& t : lahde.Taulut())
        if (t.startsWith(QLatin1String("pvk01"), Qt::CaseInsensitive))
            return SeuraavaPaivakirjanNimi(t.mid(6));
    return QString();
}

namespace {

// The proposal of the name table: the source's numbers counted on.
QString taulukonEhdotus(const QString& n)
{
    // The lengths include the four characters of ".qop", so 8 means a base name of four characters
    // and 10 one of six.
    const int p = int(n.size());
    if (p == 8)
        return n.left(2) + kaksinumeroinen(int(Val(n.mid(2, 2))) + 1) + QStringLiteral(".qop");
    // Two numbers of two digits each go on together: "ab0304.qop" becomes "ab0405.qop".
    if (p == 10)
        return n.left(2) + kaksinumeroinen(int(Val(n.mid(2, 2))) + 1) + kaksinumeroinen(int(Val(n.mid(4, 2))) + 1) +
               QStringLiteral(".qop");
    // In a long name the single digit before the extension is counted on: "tammi2024.qop" keeps
    // "tammi202" and turns 4 into 5, giving "tammi2025.qop".
    if (p >= 12)
        return n.left(p - 5) + QString::number(int(Val(n.mid(p - 5, 1))) + 1) + QStringLiteral(".qop");
    // QString::left returns the whole string for a negative length, so the lower bound of 0 is
    // what makes a name shorter than its extension give just "1.qop".
    return n.left(std::max(0, p - 4)) + QStringLiteral("1.qop");
}

// TarkistaUusiKausi enforces the same limit with its own literal 4 in check 1; change both
// together, or the dialog refuses its own proposals.
constexpr int kPerusnimenPituus = 4;

}  // namespace

QString TiedostonimenEhdotus(const QString& n, const QString& kansio)
{
    // The dialog takes a base name of at most four letters and digits: a
    // longer proposal keeps its number (its last four digits at most) and as
    // much of the text before it as fits ("kausi1" -> "kau1", "ab100" ->
    // "a100", "tammi2025" -> "2025").
    QString perus = taulukonEhdotus(n);
    // Each branch of taulukonEhdotus ends its result with ".qop", so four characters can be cut
    // without looking.
    perus.chop(4);
    QString merkit;
    for (const QChar c : perus)
        if (sallittuMerkki(c) && c != QLatin1Char('.')) merkit += c;
    int i = int(merkit.size());
    while (i > 0 && merkit[i - 1].isDigit()) --i;
    QString teksti = merkit.left(i), numero = merkit.mid(i);
    // The number is cut from the left, because its last digits tell the periods apart. It is then
    // at most four long, which keeps the length left for the text from going below zero.
    if (numero.size() > kPerusnimenPituus) numero = numero.right(kPerusnimenPituus);
    teksti = teksti.left(kPerusnimenPituus - int(numero.size()));
    if (teksti.isEmpty() && numero.isEmpty()) teksti = QStringLiteral("tk");
    // The lambda captures by reference: each call builds the name from the current teksti and
    // numero, and vapaa below therefore tests whatever the loop has just set.
    const auto nimi = [&] { return teksti + numero + QStringLiteral(".qop"); };
    if (kansio.isEmpty()) return nimi();
    // A name already in the folder (the source's own among them) is refused
    // by the dialog: the number goes on until a free one, in the same width.
    const auto vapaa = [&] { return !QFileInfo::exists(kansio + QLatin1Char('/') + nimi()); };
    if (vapaa()) return nimi();
    // The first proposal is kept for the case that the loop finds no free name; the caller then
    // gets a taken name, which the dialog's checks stop.
    const QString alku = nimi();
    if (numero.isEmpty()) {
        teksti = teksti.left(kPerusnimenPituus - 1);
        numero = QStringLiteral("0");
    }
    // The width is fixed before counting, so zeros survive: with "ab04" taken, 5 is padded to "05"
    // and "ab05.qop" is tried.
    const int leveys = int(numero.size());
    qint64 luku = numero.toLongLong();
    for (int k = 0; k < 10000; ++k) {
        luku += 1;
        QString uusi = QString::number(luku);
        // Past 9999 the last four digits are kept, so 10000 is tried as "0000" and 10001 as
        // "0001".
        if (uusi.size() > kPerusnimenPituus) uusi = uusi.right(kPerusnimenPituus);
        numero = uusi.rightJustified(leveys, QLatin1Char('0'));
        // When the number grows, the text gives way: after "kau9" comes 10, the text shrinks to
        // "ka" and the name is "ka10.qop".
        teksti = teksti.left(kPerusnimenPituus - int(numero.size()));
        if (vapaa()) return nimi();
    }
    return alku;
}

QString RungonEhdotus(const QString& kansio, const QString& tiedostonimi)
{
    // Three characters are cut and the dot stays: "ab04.qop" gives "ab04." and then "ab04.wtr".
    // The lower bound matters because a negative length would make left return the whole name.
    return kansio + QLatin1Char('/') + tiedostonimi.left(std::max<qsizetype>(0, tiedostonimi.size() - 3)) +
           QStringLiteral("wtr");
}

// The order matters: later checks lean on earlier ones, and the caller uses kentta to place the
// focus. A question not answered with Yes counts as an obstacle too, and its return has no further
// message.
std::optional<LuontiEste> TarkistaUusiKausi(const UusiKausi& u, const QString& pohja)
{
    const auto este = [](int kohta, const QString& viesti, const QString& kentta = QString()) {
        MsgBox(KielelleRuu(viesti), vbOKOnly + vbExclamation);
        return std::optional<LuontiEste>(LuontiEste{kohta, kentta});
    };
    const QString nimi = u.tiedosto;
    const QString paljas = nimi.mid(nimi.lastIndexOf(QLatin1Char('/')) + 1);
    // The last four characters are taken as the extension before anyone has checked that they are
    // one. "kausi.qop" leaves five characters and is refused here; "kausitie" leaves "kaus",
    // passes, and is caught by check 5.
    const QString perus = paljas.size() >= 4 ? paljas.left(paljas.size() - 4) : QString();
    if (perus.size() > 4)
        return este(1, QStringLiteral("Anna tilikausitietokannalle nimi, jossa on enintään 4 merkkiä ja tarkenne, esim. ab07.qop"),
                    QStringLiteral("textTiedostonNimi"));
    const QString eka = u.ekaPaivakirja.trimmed();
    // Opening entries in the first journal and balances written into the chart would both count,
    // so only Yes goes on, and No is the default button.
    if (u.tavaNyt && eka.startsWith(QLatin1String("tilinavaus"), Qt::CaseInsensitive)) {
        const QString kysymys =
            QStringLiteral("Olet valinnut ensimmäisen päiväkirjan nimeksi '") + eka + QStringLiteral("' ") +
            QStringLiteral("ja että tilinavaus tehdään nyt heti tilikarttaan. ") +
            QStringLiteral("Näin ollen tilinavauksen luvut tulisivat mukaan kahteen kertaan. ") +
            QStringLiteral("Haluatko tehdä näin?") + QStringLiteral("\n\n") +
            QStringLiteral("Vinkki: Jos et halua tehdä tilinavausta kahteen kertaan, muuta ") +
            QStringLiteral("ensimmäisen päiväkirjan nimi olemaan esimerkiksi kuukauden nimi ja vuosi.");
        if (MsgBox(kysymys, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Tilinavaus tulossa kahteen kertaan?")) != vbYes)
            return LuontiEste{3, QStringLiteral("textEkanPvknNimi")};
    }
    if (eka.isEmpty())
        return este(4, QStringLiteral("Anna ensimmäisen päiväkirjan nimi"), QStringLiteral("textEkanPvknNimi"));
    if (const auto v = paivakirjat::TarkistaNimenMerkit(eka)) {
        MsgBox(v->viesti, v->tyyli ? v->tyyli : vbExclamation, v->otsikko);
        return LuontiEste{4, QStringLiteral("textEkanPvknNimi")};
    }
    // The comparison is case sensitive, so "ab07.QOP" is refused.
    if (!nimi.endsWith(QLatin1String(".qop")))
        return este(5, QStringLiteral("Tilikausitietokannan nimen pitää olla .qop-tarkenteinen"), QStringLiteral("textTiedostonNimi"));
    const QString polku = u.Polku();
    // The state is read once and used twice. That the name is taken is told only in check 9, after
    // the source's own name and forbidden characters have had their more exact messages.
    const UusiNimi tila = UudenNimenTila(QFileInfo(polku).absolutePath(), QFileInfo(polku).fileName(), QStringLiteral(".qop"));
    if (tila == UusiNimi::Tyhja)
        return este(6, QStringLiteral("Anna tiedostolle jokin nimi"), QStringLiteral("textTiedostonNimi"));
    // Equal text is enough for a match; canonical paths also catch the same file reached through a
    // link or another spelling. The existence test is needed because canonicalFilePath is empty
    // for a missing file, and two empty strings would match.
    if (polku == pohja || (QFileInfo::exists(polku) && QFileInfo(polku).canonicalFilePath() == QFileInfo(pohja).canonicalFilePath()))
        return este(7, QStringLiteral("Anna uudelle tiedostolle eri nimi kuin minkä pohjalta olet luomassa."),
                    QStringLiteral("textTiedostonNimi"));
    // The slash is not among the allowed characters, so a name that carries a folder stops here at
    // the latest.
    for (const QChar c : nimi)
        if (!sallittuMerkki(c))
            return este(8, QStringLiteral("Tiedoston nimessä saa olla vain numeroita 0..9, kirjaimia a..z ja A..Z sekä piste"),
                        QStringLiteral("textTiedostonNimi"));
    if (tila == UusiNimi::OnJo) {
        MsgBox(KielelleRuu(QStringLiteral("Tiedosto ")) + polku +
                   KielelleRuu(QStringLiteral(" on jo levyllä. Syötä jokin muu tiedostonimi.")),
               vbOKOnly + vbExclamation);
        return LuontiEste{9, QStringLiteral("textTiedostonNimi")};
    }
    const QString vanhaRunko = u.VanhaRunkoPolku(), uusiRunko = u.UusiRunkoPolku();
    // A blank old frame is allowed and means that the new period gets no frame copy.
    if (!vanhaRunko.trimmed().isEmpty() && !QFileInfo(vanhaRunko).isFile()) {
        MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrunkoa ")) + u.vanhaRunko + KielelleRuu(QStringLiteral(" ei ole levyllä.")),
               vbOKOnly + vbExclamation);
        return LuontiEste{10, QStringLiteral("textVanhaRunko")};
    }
    if (!vanhaRunko.trimmed().isEmpty() && !SaakoAvataYrityksenTiedoston(vanhaRunko))
        return LuontiEste{10, QStringLiteral("textVanhaRunko")};
    // When both paths are the same, the periods share the frame and LuoTilikausiEdellisesta copies
    // nothing, so there is no overwriting to ask about.
    if (vanhaRunko != uusiRunko && QFileInfo::exists(uusiRunko)) {
        if (MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrunko ")) + u.uusiRunko +
                       KielelleRuu(QStringLiteral(" on jo levyllä. Tallennetaanko sen päälle?")),
                   vbYesNo + vbQuestion + vbDefaultButton2, KielelleRuu(QStringLiteral("Tilikauden luominen"))) != vbYes)
            return LuontiEste{11, QStringLiteral("textUusiRunko")};
    }
    if (u.siirto.tulosTili.trimmed().isEmpty())
        return este(12, QStringLiteral("Syötä tili, jolle kirjataan voitto/tappio."), QStringLiteral("textTulosTili"));
    return std::nullopt;
}

void pikaluontiYmppaaWindowsTilikartta(Tietokanta& lahde, Tietokanta& uusi)
{
    {
        // The chart's fields are listed by name, unlike in liitaRivit, so other source fields such
        // as old balances stay behind. Both opening fields start at 0; pikaluontiTilinavaus runs
        // later if the balances are carried forward.
        Lukija l(lahde, QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Oletuskredit, Selitepakko "
                                       "FROM Tilikartta ORDER BY Tilinumero"));
        const QString sql = QStringLiteral(
            "INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Oletuskredit, Selitepakko, "
            "Tilinavausdebet, Tilinavauskredit) VALUES (?,?,?,?,?,?,0,0)");
        while (l.Seuraava())
            uusi.Suorita(sql, {l.Arvo(0), l.Arvo(1), l.Arvo(2), l.Arvo(3), l.Arvo(4), l.Arvo(5)});
    }
    // Rates already in the new database are removed first, so the source's rates replace them
    // instead of joining them. If the source has no such table, the new one is left empty.
    uusi.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    {
        const QString lt = lahde.TaulunNimi(QStringLiteral("ALVkannat"));
        if (!lt.isEmpty()) {
            const QString jarj = lahde.OnkoRivijarjestys(lt) ? QStringLiteral(" ORDER BY ") + Lainaa(kRivijarjestys) : QString();
            Lukija l(lahde, QStringLiteral("SELECT Koodi, Prosentti FROM %1%2").arg(Lainaa(lt), jarj));
            // The table was just emptied, so the keys can start from 1024; liitaRivit has to ask
            // for the next free key because it does not empty its tables.
            qint64 avain = 1024;
            while (l.Seuraava()) {
                uusi.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, %1) VALUES (?,?,?)").arg(Lainaa(kRivijarjestys)),
                             {l.Arvo(0), l.Arvo(1), avain});
                avain += 1024;
            }
        }
    }
    liitaRivit(lahde, uusi, QStringLiteral("Kirjausmakrot"));
    liitaRivit(lahde, uusi, QStringLiteral("Kirjausluntit"));
    liitaRivit(lahde, uusi, QStringLiteral("KirjausMukautus"));
}

void LisaaOmatTiedot(Tietokanta& db, const QString& yritys, const QString& kausi, const QString& runko)
{
    VarmistaRakayksikkoKentta(db);
    QString raha = QStringLiteral("Rahayksikkö");
    // Only the ten letters before the "ö" are compared, so the field is found even when its last
    // letter is stored differently. The name found is then used in the statement, since a field
    // name cannot be bound as a parameter.
    for (const Kentta& k : db.Kentat(QStringLiteral("OmatTiedot")))
        if (k.nimi.left(10) == QLatin1String("Rahayksikk"))
            raha = k.nimi;
    db.Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi, Tilirunko, %1) VALUES (?,?,?,'EURO')")
                   .arg(Lainaa(raha)),
               {yritys, kausi, runko});
}

// The temporary is taken by value, so its ownership ends with this call whether the replacement
// succeeds or throws.
void OtaKopioKayttoon(OmaValiaikainen valiaikainen, const QString& kohde)
{
    valiaikainen.Korvaa(kohde, OmaValiaikainen::Synkronointi::Ei, QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa"));
}

void OtaUudenKaudenRunkoKayttoon(OmaValiaikainen valiaikainen, const QString& kohde)
{
    try {
        OtaKopioKayttoon(std::move(valiaikainen), kohde);
    } catch (...) {
        // The copy went with the call; the period is in place all the same.
        const Virhe v = VirheKiinniOtetusta(std::current_exception());
        MsgBox(KielelleRuu(QStringLiteral("Uusi tilikausi luotiin, mutta tilinpäätösrungon kopiota ei voitu ottaa käyttöön: ")) + kohde +
                   QStringLiteral("\n\n") + v.viesti,
               vbOKOnly + vbExclamation, KielelleRuu(QStringLiteral("Tilikauden luominen")));
    }
}

bool LuoTilikausiEdellisesta(const UusiKausi& u, const QString& pohja, const AjonEdistys& edistys)
{
    // Each step sets its name here before it starts working, so the catch block can tell which one
    // failed. The carry-forward's messages wait in viestit until the period is in place.
    QString vaihe;
    QStringList viestit;
    // Each step begins with a report; up to the last one nothing is in place
    // yet, so a stop there leaves nothing behind.
    int vaiheita = 0;
    // Reports the count before raising it, so the first call says 0 of 6 and the last step says 5
    // of 6.
    const auto seuraava = [&] {
        if (!Edisty(edistys, vaiheita++, kLuonninVaiheita))
            throw Virhe(virhe::Keskeytetty, QStringLiteral("Tilikauden luominen keskeytettiin."));
    };
    try {
        // Nothing is made before both sources have passed the door.
        TarkistaYrityksenTiedosto(pohja);
        const QString vanhaRunko = u.VanhaRunkoPolku(), uusiRunko = u.UusiRunkoPolku();
        if (!vanhaRunko.trimmed().isEmpty()) TarkistaYrityksenTiedosto(vanhaRunko);
        seuraava();
        vaihe = KielelleRuu(QStringLiteral("tietokannan luonti"));
        auto lahde = Tietokanta::Avaa(pohja, true);
        // An account the carry-forward would name and the new chart lacks
        // refuses the period before anything is made.
        if (u.tavaNyt) {
            const QStringList puuttuvat = SiirronPuuttuvatTilit(*lahde, u.siirto);
            if (!puuttuvat.isEmpty()) {
                MsgBox(puuttuvat.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                           KielelleRuu(QStringLiteral("Uutta tilikautta ei luotu. Korjaa tilinavauksen tilit.")),
                       vbOKOnly + vbExclamation, KielelleRuu(QStringLiteral("Tilikauden luominen")));
                return false;
            }
        }
        LuonninVaihe(QStringLiteral("luonti"));
        // The temporary is declared before the connection opened on it. Destructors run in reverse
        // order, so on a failure the connection goes first and the file after it.
        OmaValiaikainen tmp = UusiTilikausiValiaikaisena(u.kansio);
        auto uusi = Tietokanta::Avaa(tmp.Polku());
        {
            seuraava();
            vaihe = KielelleRuu(QStringLiteral("tilikartan, ALV-kantojen, kirjausmakrojen, lunttien ja asettelun kopiointi"));
            LuonninVaihe(QStringLiteral("kopio"));
            Tapahtuma t(*uusi);
            pikaluontiYmppaaWindowsTilikartta(*lahde, *uusi);
            LuonninVaihe(QStringLiteral("kopio valmis"));
            t.Vahvista();
        }
        {
            seuraava();
            vaihe = KielelleRuu(QStringLiteral("omien tietojen kirjoitus"));
            LuonninVaihe(QStringLiteral("omat"));
            Tapahtuma t(*uusi);
            // The frame name is stored as the user gave it, not as UusiRunkoPolku() resolves it,
            // so a bare name stays bare.
            LisaaOmatTiedot(*uusi, u.yritys, u.kausi, u.uusiRunko);
            t.Vahvista();
        }
        if (u.tavaNyt) {
            seuraava();
            vaihe = KielelleRuu(QStringLiteral("saldojen siirto tilinavaukseksi"));
            LuonninVaihe(QStringLiteral("siirto"));
            Tapahtuma t(*uusi);
            viestit = pikaluontiTilinavaus(*lahde, *uusi, u.siirto);
            t.Vahvista();
        }
        // Both databases are closed before the rename, so no connection is open on a file whose
        // name changes under it.
        lahde->Sulje();
        uusi->Sulje();
        // An empty path here means that no frame was copied, and the test after the period is in
        // place relies on it.
        OmaValiaikainen runkoTmp;
        if (!vanhaRunko.trimmed().isEmpty() && vanhaRunko != uusiRunko) {
            seuraava();
            vaihe = KielelleRuu(QStringLiteral("tilinpäätösrungon kopiointi"));
            LuonninVaihe(QStringLiteral("runko"));
            // The frame is copied while nothing is in place yet, so a failed copy still cancels
            // the whole creation.
            runkoTmp = KopioiValiaikaiseksi(vanhaRunko, uusiRunko);
        }
        while (vaiheita < kLuonninVaiheita - 1) seuraava();  // the steps this period skips
        // Skipped steps have been counted by now: without a carry-forward and a frame copy the
        // loop above reports 3 and 4, and this call reports 5 in either case. It is the last point
        // where a stop is heard.
        seuraava();
        vaihe = KielelleRuu(QStringLiteral("tilikauden käyttöönotto"));
        LuonninVaihe(QStringLiteral("kayttoon"));
        OtaTilikausiKayttoon(std::move(tmp), u.Polku());
        if (!runkoTmp.Polku().isEmpty())
            OtaUudenKaudenRunkoKayttoon(std::move(runkoTmp), uusiRunko);
        // The answer is ignored, because the period is already in place and a stop would come too
        // late.
        Edisty(edistys, kLuonninVaiheita, kLuonninVaiheita);
    } catch (...) {
        // The temporaries went with the block.
        const Virhe v = TaysiLevyTiedostolle(VirheKiinniOtetusta(std::current_exception()), u.Polku());
        if (v.numero == virhe::Keskeytetty) return false;  // the user's stop: nothing made
        MsgBox(KielelleRuu(QStringLiteral("Uutta tilikautta ei luotu. Vaihe, joka epäonnistui: ")) + vaihe + QStringLiteral("\n\n") +
                   v.viesti,
               vbOKOnly + vbExclamation, KielelleRuu(QStringLiteral("Tilikauden luominen")));
        return false;
    }
    for (const QString& v : viestit)
        MsgBox(v, vbOKOnly + vbExclamation);
    return true;
}

// Merges by key: with old lines for a and b and a new line for b, the old a is kept and the new b
// is written after it. A key the window owns but leaves out of omatRivit keeps its old line.
void TallennaYhteinenLomake(const QString& polku, const QStringList& omatRivit)
{
    QSet<QString> omat;
    for (const QString& r : omatRivit) {
        LomakeRivi lr;
        // A line that cannot be split gives no key and so displaces nothing, but it is still
        // written with the others.
        if (JaaLomakerivi(r, lr))
            omat.insert(lr.avain);
    }
    QStringList rivit;
    QList<LomakeRivi> vanhat;
    // If reading throws Virhe, vanhat stays empty and the file is written with this window's lines
    // alone.
    try {
        vanhat = LueLomaketila(polku);
    } catch (const Virhe&) {
    }
    for (const LomakeRivi& lr : vanhat)
        if (!omat.contains(lr.avain))
            rivit << Lomakerivi(lr.avain, lr.arvo);
    rivit << omatRivit;
    KirjoitaLomaketila(polku, rivit);
}
