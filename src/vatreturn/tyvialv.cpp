/*
 * Builds the lines of one return, stores them in a file and proposes where that file should go.
 * KausiveroilmoituksenRivit puts the fields in their order and formats amounts through TyviSumma.
 * KirjoitaIlmoitus finds the last running number in the old bytes, asks its callback for lines
 * carrying the next one and writes old and new bytes together. The number in the closing "999:"
 * line is what ties one appended return to the next.
 */
#include "vatreturn/tyvialv.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "company/tallennetutpolut.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"
#include "tyviasetukset.h"

#include <QFileInfo>
#include <cmath>

std::function<QDateTime()> gTyviKello;

QString fe_AikaleimaIlmoitukseen()
{
    // 5 March 2024 at 14:07:09 gives "05032024140709".
    const QDateTime t = gTyviKello ? gTyviKello() : QDateTime::currentDateTime();
    return t.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

QString TyviValmistajanTunnus() { return QStringLiteral(TAMLOR_VALMISTAJAN_YTUNNUS); }
QString TyviPalvelunOsoite() { return QStringLiteral(TAMLOR_ILMOITUSPALVELU); }

// The sign is written apart from the digits because whole-number division would lose it below one
// euro: -0.5 becomes 50 cents, then 0 and 50, and the text "-0,50".
QString TyviSumma(double arvo)
{
    // Cents from the decimal form of the magnitude, half away from zero.
    const qint64 sentit = Sentit_fe_KaksDes(std::fabs(arvo));
    return QStringLiteral("%1%2,%3")
        .arg(arvo < 0 ? QStringLiteral("-") : QString())
        .arg(sentit / 100)
        .arg(sentit % 100, 2, 10, QLatin1Char('0'));
}

void se_KirjoitaSummaKentta(QStringList& rivit, const QString& koodi, const QVariant& arvo, const QString& laji)
{
    if (arvo.isNull() || !arvo.isValid()) return;
    const double x = arvo.toDouble();
    // 0.004 counts as small and drops the line for "ALV" and "TAS"; 0.01 is written.
    const bool pieni = std::fabs(x) < 0.01;
    if (laji == QLatin1String("ALV")) {
        if (pieni) return;
    } else if (laji == QLatin1String("TAS")) {
        if (pieni) return;
        // Only "TAS" refuses a negative value; under "ALV" it is written with its minus sign.
        if (x < 0) {
            MsgBox(QStringLiteral("Kenttään ") + koodi + QStringLiteral(" tulisi negatiivinen luku (") +
                   QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) +
                   QStringLiteral("), joten jätän sen tiedon pois. Tarkista, onko aineistosi oikein, ennen kuin lähetät sitä eteenpäin."));
            return;
        }
    }
    rivit << koodi + QLatin1Char(':') + TyviSumma(x);
}

void se_KirjoitaSummaKenttaAina(QStringList& rivit, const QString& koodi, double arvo)
{
    rivit << koodi + QLatin1Char(':') + TyviSumma(arvo);
}

QString TarkistaIlmoitusKentta(const QString& koodi, const QString& arvo)
{
    // A line end inside the value would split it into a second line of the file.
    bool kelpaa = !arvo.contains(QLatin1Char('\r')) && !arvo.contains(QLatin1Char('\n'));
    // A character missing from the code page does not survive encoding and decoding, so the result
    // differs from the input.
    if (kelpaa) kelpaa = PuraKoodisivulta(Koodaa(arvo)) == arvo;
    if (kelpaa) return {};
    return QStringLiteral("Kentän ") + koodi +
           QStringLiteral(" arvoa ei voi kirjoittaa ilmoitustiedostoon. Korjaa yrityksen perustiedot.");
}

QStringList KausiveroilmoituksenRivit(const KausiveroKausi& kausi, const KausiveroLuvut& l, const TyviTiedot& t,
                                      const QString& aikaleima, int juokseva, const std::function<void()>& nollaviesti)
{
    // A year that is not a number becomes 0 and follows the rules for 2010 and earlier.
    const int vuosi = kausi.vuosi.trimmed().toInt();
    QStringList r;
    r << QStringLiteral("000:VSRALVKV") << QStringLiteral("198:") + aikaleima
      << QStringLiteral("014:") + TyviValmistajanTunnus() + QStringLiteral("_QO") << QStringLiteral("048:Tamlor QO ") + gVersio
      << QStringLiteral("010:") + t.ytunnus << QStringLiteral("050:") + kausi.tyyppi;
    // A return of type V covers the whole year and has no period number.
    if (kausi.tyyppi != QLatin1Char('V')) r << QStringLiteral("052:") + kausi.numero;
    r << QStringLiteral("053:") + kausi.vuosi;
    const QString alv = QStringLiteral("ALV");
    auto summa = [&](int koodi) { se_KirjoitaSummaKentta(r, QString::number(koodi), l[koodi], alv); };
    for (int k : {301, 302, 303, 305, 306}) summa(k);
    if (l.raportoi304) {
        if (l.TU != 0)
            se_KirjoitaSummaKenttaAina(r, QStringLiteral("304"), l[304]);
        else
            summa(304);
    }
    if (l.raportoi318) summa(318);
    for (int k : {307, 308, 309}) summa(k);
    // The place of 310 depends on the year: after 309 up to 2010, after 314 from 2018 on, and
    // nowhere for 2011 to 2017.
    if (vuosi <= 2010) summa(310);
    for (int k : {311, 312, 313, 314}) summa(k);
    if (vuosi >= 2018) summa(310);
    if (l.raportoi319) summa(319);
    if (l.raportoi320) summa(320);
    for (int k : {315, 316, 317}) summa(k);
    if (t.huojennusSyy >= 1 && t.huojennusSyy <= 4) r << QStringLiteral("336:") + QString::number(t.huojennusSyy);
    if (t.maksuperuste) r << QStringLiteral("337:1");
    if (l.nollat) {
        if (nollaviesti) nollaviesti();
        r << QStringLiteral("056:1");
    }
    // Reason 1 gives "332:1" and reason 4 gives "335:1"; 0 writes nothing.
    if (t.korjaus >= 1 && t.korjaus <= 4) r << QStringLiteral("%1:1").arg(331 + t.korjaus);
    if (vuosi >= 2011 && !t.puhelin.trimmed().isEmpty()) r << QStringLiteral("042:") + t.puhelin;
    r << QStringLiteral("999:") + QString::number(juokseva);
    return r;
}

int ViimeinenJuokseva(const QByteArray& tavut)
{
    int n = 0;
    // Each later match replaces `n`, so the last one counts. Text that is not a number gives 0,
    // and the next return then starts from 1.
    for (QByteArray rivi : tavut.split('\n')) {
        if (rivi.endsWith('\r')) rivi.chop(1);
        if (rivi.startsWith("999:")) n = rivi.mid(4).trimmed().toInt();
    }
    return n;
}

void KirjoitaIlmoitus(const QString& polku, bool jatka, const std::function<QStringList(int juokseva)>& rivit)
{
    QByteArray tavut;
    if (jatka && QFileInfo::exists(polku)) {
        tavut = LueTavut(polku);
        // Without this line end the first new line would join the file's last old one.
        if (!tavut.isEmpty() && !tavut.endsWith("\r\n")) tavut += "\r\n";
    }
    // Runs before the target is touched, so an exception from the callback leaves the old file
    // alone. When not appending, `tavut` is empty and the number is 1.
    const QStringList uudet = rivit(ViimeinenJuokseva(tavut) + 1);
    tavut += Koodaa(uudet.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    KirjoitaTavut(polku, tavut);
}

QString MuistettuTyviPolku(const QString& kansio)
{
    const QString tallennettu = fe_LueEkaRivi(kansio + QStringLiteral("tyvialv.oma")).trimmed();
    return TallennettuPolku(kansio, tallennettu, TallennetunPolunKaytto::Kirjoitus);
}

TyviEhdotus EhdotaTyviKohteet(const KausiveroKausi& kausi, const QString& tallennettu, const QString& paikallinen,
                              const QString& yritys)
{
    const QString yy = kausi.vuosi.right(2);
    // Period 3 of 2024 gives "03" and the copy name "alv2403.oma"; a yearly return gives
    // "alv24.oma".
    const QString nn = kausi.tyyppi == QLatin1Char('V') || kausi.numero.isEmpty()
                           ? QString()
                           : QStringLiteral("%1").arg(kausi.numero.toInt(), 2, 10, QLatin1Char('0'));
    TyviEhdotus e;
    e.kopio = QStringLiteral("alv") + yy + nn + QStringLiteral(".oma");
    const QString alku = yritys.left(4) + yy + nn;
    if (!tallennettu.trimmed().isEmpty()) {
        const QString t = tallennettu.trimmed();
        const int vinoviiva = t.lastIndexOf(QLatin1Char('/'));
        // Keeps the remembered folder and the last four characters as the extension:
        // "/data/Esim2402.100" becomes "/data/Esim2403.100" for the next month.
        e.lahetys = t.left(vinoviiva) + QLatin1Char('/') + alku + t.right(4);
    } else {
        QString p = paikallinen;
        if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
        e.lahetys = p + QStringLiteral("ilmoitin/") + alku + QStringLiteral(".100");
    }
    return e;
}
