/*
 * Sums the found rows for a window title, builds and opens the path of a voucher image, and finds
 * the value that a "." or "," typed in a grid cell stands for. The routines that look through
 * other rows move a clone, so the caller's recordset keeps its position until the sum routine sets
 * it to the first record. AvaaTositekuva takes both the path and the number text from
 * TositekuvanPolku.
 */
#include "output/pikapalvelut.h"

#include "common/asetukset.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "output/leikepoyta.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QFileInfo>
#include <cmath>

namespace {

// "-1", or "True" in any letter case, counts as on; "1" does not, and chkMyosTositelaji is
// compared with that value separately.
bool Paalla(const QString& arvo)
{
    return arvo == QLatin1String("-1") || arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString Teksti(const QVariant& v)
{
    return v.isNull() ? QString() : ArvoTekstiksi(v);
}

}  // namespace

void LaskeLoytoRivienSumma(Tietue& loyto, const std::function<void(const QString&)>& asetaOtsikko)
{
    asetaOtsikko(QStringLiteral("Hetki, lasketaan rivisummat yhteensä ..."));
    auto klooni = loyto.Clone();
    klooni->MoveLast();
    klooni->MoveFirst();
    const int summa = klooni->KentanIndeksi(QStringLiteral("Summa"));
    // Summed in whole cents, so binary fractions do not pile up: 0.10 and 0.20 add as 10 and 20,
    // and the 30 is divided by 100 only for the title.
    qint64 sentit = 0;
    for (; !klooni->Eof(); klooni->MoveNext())
        sentit += Sentit_fe_KaksDes(fe_yleisvalVariant(summa >= 0 ? klooni->Arvo(summa) : QVariant()));
    if (loyto.RecordCount() > 0) loyto.MoveFirst();
    asetaOtsikko(QStringLiteral("Löydettiin %1 riviä, rivien yhteissumma %2 EUR")
                     .arg(klooni->RecordCount())
                     .arg(RahaTekstiRyhmiteltyna(double(sentit) / 100.0)));
}

QString TositekuvanPolku(Tietue& paivakirja, QString* tositenumero)
{
    const auto asetus = [](const char* avain) { return LuePerustieto(QStringLiteral("tilikauden"), QLatin1String(avain)); };
    // On this path `tositenumero` is left as the caller had it.
    if (Paalla(asetus("optkuvaselite2"))) return Teksti(paivakirja.Arvo(QStringLiteral("Selite2")));
    QString numero = Teksti(paivakirja.Arvo(QStringLiteral("Tositenumero")));
    if (asetus("chkMyosTositelaji") == QLatin1String("1"))
        numero = Teksti(paivakirja.Arvo(QStringLiteral("Tositelaji"))) + QLatin1Char('_') + numero;
    if (tositenumero) *tositenumero = numero;
    // Folder part "kuvat/", type 2, number 15 and end part ".jpg" give "kuvat/2_15.jpg" with the
    // type on and "kuvat/15.jpg" with it off.
    return asetus("txtfalkuosa") + numero + asetus("txtfloppuosa");
}

QString AvaaTositekuva(Tietue& paivakirja, QString& tyoteksti)
{
    const QString polku = TositekuvanPolku(paivakirja, &tyoteksti);
    AsetaTilapaneeli(panlEdistys, QStringLiteral("Avataan tositekuva ") + polku);
    // The path comes from journal text and settings: it is opened as a local
    // file, never as a web address or through a shell.
    const bool avattu = !polku.trimmed().isEmpty() && QFileInfo(polku).isFile() &&
                        AvaaOletusohjelmalla(QFileInfo(polku).absoluteFilePath());
    if (!avattu)
        MsgBox(QStringLiteral("Tositekuvaa ei voitu avata: ") + polku, vbExclamation);
    return polku;
}

QString PisteellaKopioitavaArvo(Tietue& rs, const QString& solunTeksti, const QString& kentta)
{
    if (!solunTeksti.startsWith(QLatin1Char('.')) && !solunTeksti.startsWith(QLatin1Char(','))) return QString();
    if (rs.RecordCount() == 0) return QStringLiteral("");
    auto klooni = rs.Clone();
    const int k = klooni->KentanIndeksi(kentta);
    if (k < 0) return QStringLiteral("");
    const bool kohdalla = !rs.Eof() && !rs.Bof();
    if (!kohdalla) {
        klooni->MoveLast();
        // Teksti gives a null string for Null; the added empty literal makes it empty but not
        // null, so a null result is left to mean that the cell held no copy mark.
        return Teksti(klooni->Arvo(k)) + QStringLiteral("");
    }
    klooni->SetBookmark(rs.Bookmark());
    klooni->MoveLast();
    const bool viimeinen = klooni->Bookmark() == rs.Bookmark();
    if (viimeinen) {
        const QVariant v = klooni->Arvo(k);
        const Kentta tiedot = klooni->KentanTiedot(k);
        const bool tekstina = tiedot.tyyppi == Kenttatyyppi::Teksti || tiedot.tyyppi == Kenttatyyppi::Muistio;
        const bool eroaa = tekstina ? Teksti(v) != solunTeksti : fe_yleisvalVariant(v) != fe_yleisval(solunTeksti);
        if (eroaa) return Teksti(v) + QStringLiteral("");
    }
    klooni->SetBookmark(rs.Bookmark());
    klooni->MovePrevious();
    // The first record has nothing above it, so the answer is an empty text.
    if (klooni->Bof()) return QStringLiteral("");
    return Teksti(klooni->Arvo(k)) + QStringLiteral("");
}
