/*
 * Creates a new period from the model files of a company form: a chart of accounts (.tka) and a
 * closing frame (.wtr) found in a root folder. The listing functions find the forms and model
 * years on disk, and the proposal functions suggest names for the new files. TarkistaMalliKausi
 * then checks the user's choices and asks about overwriting; its korvaa answer is meant to be
 * handed on to LuoTilikausiMallista. That one builds the database and the frame copy as
 * temporaries, and puts them in place only when both are ready.
 */
#include "periods/yhtiomuodot.h"

#include "common/tiedostot.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "periods/tilikausitiedostot.h"
#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/koodisivu.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Lists the file names in the folder that match the wildcard, in name order. The preselection
// functions rely on that order, since they pick from the end of the list.
QStringList tiedostot(const QString& juuri, const QString& kuvio)
{
    // The converted wildcard is anchored at both ends, so the whole name must match and not just a
    // part of it. Case is ignored, so "OYTK07.TKA" is found with a pattern in small letters.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
                                    kuvio, QRegularExpression::UnanchoredWildcardConversion)),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList tulos;
    for (const QString& n : QDir(juuri).entryList(QDir::Files, QDir::Name))
        if (re.match(n).hasMatch())
            tulos << n;
    return tulos;
}

QString vuosi(const QString& kaksi)
{
    // Two digits become a full year with the turn at 80: "80" gives 1980, "97" gives 1997, "07"
    // gives 2007 and "79" gives 2079.
    const int yy = kaksi.toInt();
    return QString::number(yy >= 80 ? 1900 + yy : 2000 + yy);
}

// Only ASCII letters, digits and the dot pass. Slashes are refused, so an accepted name cannot
// carry a folder part.
bool sallittuMerkki(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

}  // namespace

const QList<Yhtiomuoto>& Yhtiomuodot()
{
    // The order here is the order in which ListaaYhtiomuodot returns the forms. Each code must be
    // two characters long, because TkaVuodet and WtrVuodet pick the year from fixed positions
    // after it.
    static const QList<Yhtiomuoto> l = {
        {"oy", "Osakeyhtiö"},          {"ab", "Aktiebolag"},         {"as", "Asunto-osakeyhtiö"},
        {"ba", "Bostadsaktiebolag"},   {"ay", "Avoin yhtiö"},        {"ky", "Kommandiittiyhtiö"},
        {"lh", "Liikkeenharjoittaja"}, {"am", "Ammatinharjoittaja"}, {"ki", "Kiinteistöosakeyhtiö"},
        {"ho", "Holhoustili"},         {"mv", "Maatalous"},          {"me", "Metsätalous"},
        {"mh", "Metsänhoitoyhdistys"}, {"ym", "Yhteismetsä"},        {"pu", "Puutarhatalous"},
        {"os", "Osuuskunta"},          {"te", "Tiekunta"},           {"tk", "Tiekunta (vanha malli)"},
        {"yh", "Aatteellinen yhdistys"}, {"fo", "Förening"},         {"u1", "Urheiluseura 1"},
        {"u2", "Urheiluseura 2"},      {"u3", "Urheiluseura 3"},     {"qz", "Kolvari"},
    };
    return l;
}

QString YhtiomuodonKoodi(const QString& nimi)
{
    // This name is not in the list but shares the code "tk" with "Tiekunta (vanha malli)". A name
    // that is found nowhere gives an empty string, which LuoTilikausiMallista takes as a reason to
    // stop.
    if (nimi == QLatin1String("Tienhoitokunta"))
        return QStringLiteral("tk");
    for (const Yhtiomuoto& y : Yhtiomuodot())
        if (y.nimi == nimi)
            return y.koodi;
    return QString();
}

QList<Yhtiomuoto> ListaaYhtiomuodot(const QString& juuri)
{
    QList<Yhtiomuoto> l;
    // A form is offered only when both kinds of model exist, for "oy" at least one "oy*.wtr" and
    // one "oytk*.tka", as a new period needs one of each.
    for (const Yhtiomuoto& y : Yhtiomuodot())
        if (!tiedostot(juuri, y.koodi + QStringLiteral("*.wtr")).isEmpty() &&
            !tiedostot(juuri, y.koodi + QStringLiteral("tk*.tka")).isEmpty())
            l << y;
    return l;
}

QList<Vuosimalli> TkaVuodet(const QString& juuri, const QString& koodi)
{
    QList<Vuosimalli> l;
    // In "oytk07.tka" the code takes positions 0-1, "tk" 2-3 and the year 4-5, so the text is
    // "2007". The two question marks demand exactly two characters there.
    for (const QString& n : tiedostot(juuri, koodi + QStringLiteral("tk??.tka")))
        l << Vuosimalli{vuosi(n.mid(4, 2)), n};
    return l;
}

QList<Vuosimalli> WtrVuodet(const QString& juuri, const QString& koodi)
{
    QList<Vuosimalli> l;
    for (const QString& n : tiedostot(juuri, koodi + QStringLiteral("*.wtr"))) {
        QString t = vuosi(n.mid(2, 2));
        // The character after the year tells the wide balance sheet: "oy07l.wtr" gives "2007,
        // laaja tase", while "oy07.wtr" has a dot there and gives "2007".
        if (n.mid(4, 1).compare(QLatin1String("l"), Qt::CaseInsensitive) == 0)
            t += QStringLiteral(", laaja tase");
        l << Vuosimalli{t, n};
    }
    return l;
}

int TkaEsivalinta(const QList<Vuosimalli>& l)
{
    // The last model in file name order, or -1 when the list is empty.
    return int(l.size()) - 1;
}

int WtrEsivalinta(const QList<Vuosimalli>& l)
{
    // Searches backwards for the last model that is not a wide one. It recognises those by the
    // word WtrVuodet adds to the text, so the two must be changed together. Returns -1 when the
    // list is empty or has only wide ones.
    for (int i = int(l.size()) - 1; i >= 0; --i)
        if (!l[i].teksti.contains(QLatin1String("laaja")))
            return i;
    return -1;
}

QString MallinTiedostoehdotus(const QString& kansio, int v)
{
    // Trailing slashes go first, otherwise the last folder name would come out empty.
    // "/data/abfirma/" and 2007 give "ab07.qop".
    QString k = kansio;
    while (k.endsWith(QLatin1Char('/')))
        k.chop(1);
    return k.mid(k.lastIndexOf(QLatin1Char('/')) + 1).left(2) + QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')) +
           QStringLiteral(".qop");
}

QString MallinRunkoehdotus(const QString& kansio, int v)
{
    QString k = kansio;
    while (k.endsWith(QLatin1Char('/')))
        k.chop(1);
    const QString t = MallinTiedostoehdotus(k, v);
    // Cutting three characters leaves the dot in place: "ab07.qop" becomes "ab07." and then
    // "ab07.wtr", put in the company folder.
    return k + QLatin1Char('/') + t.left(t.size() - 3) + QStringLiteral("wtr");
}

// Parses a model chart of accounts: the first line holds the VAT rates, and after it each account
// takes three lines. Throws Virhe when the lines run out in the middle of an account; input with
// no content gives an empty result.
Mallikartta LueMallikartta(const QByteArray& tavut, const QString& nimi)
{
    QList<QByteArray> rivit = tavut.split('\n');
    for (QByteArray& r : rivit)
        if (r.endsWith('\r'))
            r.chop(1);
    // The last account's VAT code line is often empty: only the line break that ends the file
    // is dropped, and any further blank lines only while they would leave an account unfinished.
    if (rivit.size() > 1 && rivit.last().isEmpty())
        rivit.removeLast();
    // One account whose VAT code is empty leaves four lines, (4 - 1) % 3 is 0, and the empty code
    // line stays. With two more blank lines there are six: 5 and 4 are not divisible by 3, so both
    // are dropped.
    while (rivit.size() > 1 && rivit.last().isEmpty() && (rivit.size() - 1) % 3 != 0)
        rivit.removeLast();
    Mallikartta m;
    if (rivit.isEmpty())
        return m;
    // Line 1: tokens each ended by byte 168; text after the last is ignored.
    QList<QByteArray> merkit;
    QByteArray nyt;
    for (const char c : rivit.first()) {
        if (static_cast<unsigned char>(c) == 168) {
            merkit << nyt;
            nyt.clear();
        } else {
            nyt += c;
        }
    }
    QString koodi;
    // k counts tokens from one, and the first token is passed over. Even tokens are codes and odd
    // ones the percentage of the code before, so five tokens give the pairs 2-3 and 4-5. A code
    // with no percentage after it adds nothing.
    for (int k = 2; k <= merkit.size(); ++k) {
        const QString s = PuraKoodisivulta(merkit[k - 1], Koodisivu::Dos850);
        if (k % 2 == 0) {
            koodi = s;
        } else {
            // The last character of the percentage token is cut off before the number is read, so
            // "24%" would give "24".
            const QString pros = s.isEmpty() ? s : s.left(s.size() - 1);
            // A pair is left out only when both its code and its percentage evaluate to zero; one
            // of them being nonzero is enough to keep it.
            if (!(fe_yleisval(koodi) == 0 && fe_yleisval(pros) == 0))
                m.kannat << MallinKanta{koodi, Val(pros)};
        }
    }
    const int n = int(rivit.size()) - 1;
    if (n % 3 != 0)
        throw Virhe(virhe::LukuTiedostonLopunYli, QStringLiteral("Tilikarttatiedosto ") + nimi +
                            QStringLiteral(" päättyy kesken tilin tietojen: tilin tiedot eivät ole kolmella rivillä."));
    // Line i is the account number, i + 1 the name and i + 2 the VAT code. The name is decoded
    // from code page 850 but the other two from Windows-1252, so the lines cannot share one
    // conversion.
    for (int i = 1; i + 2 <= n; i += 3) {
        QString tilinNimi = PuraKoodisivulta(rivit[i + 1], Koodisivu::Dos850);
        // The name is made exactly 30 characters long: shorter ones are padded with spaces, longer
        // ones cut.
        tilinNimi = tilinNimi.leftJustified(30, QLatin1Char(' '), true);
        m.tilit << MallinTili{PuraKoodisivulta(rivit[i], Koodisivu::Windows1252), tilinNimi, PuraKoodisivulta(rivit[i + 2], Koodisivu::Windows1252)};
    }
    return m;
}

void yhtmuodostaLueDOSistaWiniin(Tietokanta& uusi, const QString& tkaPolku)
{
    // The model is read and parsed in full before the database is touched, so a broken file throws
    // before the rates are deleted. The function opens no transaction of its own; the caller does.
    const Mallikartta m = LueMallikartta(
        LueTiedostonTavut(tkaPolku, QStringLiteral("Tilikarttatiedostoa ei voitu lukea: ") + tkaPolku), tkaPolku);
    uusi.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    // The order key grows by 1024 for each row (1024, 2048, 3072), which keeps the rates in the
    // order of the model file.
    qint64 avain = 1024;
    for (const MallinKanta& k : m.kannat) {
        uusi.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, %1) VALUES (?,?,?)").arg(Lainaa(kRivijarjestys)),
                     {k.koodi, k.prosentti, avain});
        avain += 1024;
    }
    // The name is cut to the width of the column in the new database; a width of zero or less
    // leaves it uncut.
    const int koko = uusi.KentanTiedot(QStringLiteral("Tilikartta"), QStringLiteral("Tilinnimi")).koko;
    for (const MallinTili& t : m.tilit)
        uusi.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Tilinavausdebet, Tilinavauskredit) "
                                    "VALUES (?,?,?,0,0)"),
                     {t.numero, t.alvtunnus, koko > 0 ? t.nimi.left(koko) : t.nimi});
}

// Returns the name of the field to correct, or nullopt when the choices are accepted. The first
// failing check ends the run, so the user sees one message at a time, and the overwrite questions
// come only after the name itself has passed.
std::optional<QString> TarkistaMalliKausi(const MalliKausi& m, bool& korvaa)
{
    // Cleared first so that a yes from an earlier attempt does not carry over. It concerns the
    // period database only; consent to overwrite the frame is not reported to the caller.
    korvaa = false;
    const auto viesti = [](const QString& t) { MsgBox(KielelleRuu(t), vbOKOnly + vbExclamation); };
    const QString nimi = m.tiedosto;
    const QString paljas = nimi.mid(nimi.lastIndexOf(QLatin1Char('/')) + 1);
    const QString perus = paljas.size() >= 4 ? paljas.left(paljas.size() - 4) : QString();
    if (perus.size() > 4) {
        viesti(QStringLiteral("Anna tilikausitietokannalle nimi, jossa on enintään 4 merkkiä ja tarkenne, esim. ab07.qop"));
        return QStringLiteral("textTiedostonNimi");
    }
    if (m.ekaPaivakirja.trimmed().isEmpty()) {
        viesti(QStringLiteral("Anna ensimmäisen päiväkirjan nimi"));
        return QStringLiteral("textEkanPvknNimi");
    }
    // The comparison is case-sensitive, so "ab07.QOP" is refused.
    if (!nimi.endsWith(QLatin1String(".qop"))) {
        viesti(QStringLiteral("Tilikausitietokannan nimen pitää olla .qop-tarkenteinen"));
        return QStringLiteral("textTiedostonNimi");
    }
    if (nimi.isEmpty()) {
        viesti(QStringLiteral("Anna tiedostolle jokin nimi"));
        return QStringLiteral("textTiedostonNimi");
    }
    for (const QChar c : nimi)
        if (!sallittuMerkki(c)) {
            viesti(QStringLiteral("Tiedoston nimessä saa olla vain numeroita 0..9, kirjaimia a..z ja A..Z sekä piste"));
            return QStringLiteral("textTiedostonNimi");
        }
    if (QFileInfo::exists(m.Polku())) {
        if (MsgBox(KielelleRuu(QStringLiteral("Tiedosto ")) + m.Polku() +
                       KielelleRuu(QStringLiteral(" on jo levyllä. Tallennetaanko sen päälle?")),
                   vbYesNo + vbQuestion + vbDefaultButton2, KielelleRuu(QStringLiteral("Tilikauden luominen"))) != vbYes)
            return QStringLiteral("textTiedostonNimi");
        korvaa = true;
    }
    if (QFileInfo::exists(m.uusiRunko)) {
        if (MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrunko ")) + m.uusiRunko +
                       KielelleRuu(QStringLiteral(" on jo levyllä. Tallennetaanko sen päälle?")),
                   vbYesNo + vbQuestion + vbDefaultButton2, KielelleRuu(QStringLiteral("Tilikauden luominen"))) != vbYes)
            return QStringLiteral("textUusiRunko");
    }
    return std::nullopt;
}

bool LuoTilikausiMallista(const MalliKausi& m, bool korvaa)
{
    if (YhtiomuodonKoodi(m.muoto).isEmpty()) {
        MsgBox(QStringLiteral("Sisäinen virhe. ") + m.muoto + QStringLiteral(":lle ei ole määritelty nimen alkuosaa."),
               vbOKOnly + vbExclamation);
        return false;
    }
    // vaihe is updated before each step, so that the message in the catch block can name the step
    // that failed. The reservation is declared outside the try block and is therefore held until
    // the function returns.
    QString vaihe, sailytetty;
    std::unique_ptr<Kayttolukko> varaus;
    try {
        if (korvaa) {
            vaihe = KielelleRuu(QStringLiteral("korvattavan tilikauden varaus"));
            varaus = VaraaTilikausi(m.Polku());
        }
        vaihe = KielelleRuu(QStringLiteral("mallitiedostojen tarkistus"));
        // The frame model is copied only near the end, but a missing one is noticed here before
        // any database has been made.
        if (!QFileInfo(m.wtr).isFile())
            throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tilinpäätösrungon mallia ei löydy: ") + m.wtr);
        vaihe = KielelleRuu(QStringLiteral("tietokannan luonti"));
        LuonninVaihe(QStringLiteral("luonti"));
        OmaValiaikainen tmp = UusiTilikausiValiaikaisena(m.kansio);
        auto uusi = Tietokanta::Avaa(tmp.Polku());
        {
            vaihe = KielelleRuu(QStringLiteral("mallitilikartan luku"));
            LuonninVaihe(QStringLiteral("kartta"));
            Tapahtuma t(*uusi);
            yhtmuodostaLueDOSistaWiniin(*uusi, m.tka);
            t.Vahvista();
        }
        {
            vaihe = KielelleRuu(QStringLiteral("omien tietojen kirjoitus"));
            LuonninVaihe(QStringLiteral("omat"));
            Tapahtuma t(*uusi);
            LisaaOmatTiedot(*uusi, m.yritys, m.kausi, m.uusiRunko);
            t.Vahvista();
        }
        uusi->Sulje();
        vaihe = KielelleRuu(QStringLiteral("tilinpäätösrungon kopiointi"));
        LuonninVaihe(QStringLiteral("runko"));
        // The frame copy is prepared while the target period is still untouched, so a failed copy
        // does not cost the user the existing period.
        OmaValiaikainen runkoTmp = KopioiValiaikaiseksi(m.wtr, m.uusiRunko);
        vaihe = KielelleRuu(QStringLiteral("tilikauden käyttöönotto"));
        LuonninVaihe(QStringLiteral("kayttoon"));
        // The file may have vanished since the user agreed to replace it; then there is nothing to
        // keep and the period is put in place as a new one.
        if (korvaa && QFileInfo::exists(m.Polku()))
            sailytetty = KorvaaTiedosto(std::move(tmp), m.Polku());
        else
            OtaTilikausiKayttoon(std::move(tmp), m.Polku());
        OtaUudenKaudenRunkoKayttoon(std::move(runkoTmp), m.uusiRunko);
    } catch (...) {
        // The temporaries went with the block.
        const Virhe v = TaysiLevyTiedostolle(VirheKiinniOtetusta(std::current_exception()), m.Polku());
        MsgBox(KielelleRuu(QStringLiteral("Uutta tilikautta ei luotu. Vaihe, joka epäonnistui: ")) + vaihe + QStringLiteral("\n\n") +
                   v.viesti,
               vbOKOnly + vbExclamation, KielelleRuu(QStringLiteral("Tilikauden luominen")));
        return false;
    }
    // Filled only by the replacing branch, so a plain creation ends without a message.
    if (!sailytetty.isEmpty())
        MsgBox(KielelleRuu(QStringLiteral("Tilikausi ")) + m.Polku() + KielelleRuu(QStringLiteral(" korvattiin uudella. Vanha tilikausi säilytettiin tiedostoon ")) +
                   sailytetty + QLatin1Char('.'),
               vbOKOnly + vbInformation, KielelleRuu(QStringLiteral("Tilikauden luominen")));
    // The main window's caption names the new period's company and period.
    gYrityksenNimi = m.yritys;
    // Reached only after success; a failed creation leaves both global names as they were.
    gTilikaudenNimi = m.kausi;
    return true;
}
