#include "common/lomaketila.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "platform/db/virhe.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>

namespace {

const QChar Rivinvaihtomerkki(0x00BF);  // "¿" stands for a line break in a saved multi-line text

const QString& Kuusta()
{
    static const QString n = QStringLiteral("listKuusta");
    return n;
}
const QString& Kuuhun()
{
    static const QString n = QStringLiteral("listKuuhun");
    return n;
}

// The value line of one control, or an empty text for a control that is not saved.
QString KontrollinRivi(const KontrolliTieto& k)
{
    const QString avain = KontrollinNimi(k.olio);
    switch (k.laji) {
    case KontrolliLaji::Tekstikentta: return YksirivinenLomakerivi(avain, Teksti(k.olio));
    case KontrolliLaji::MonirivinenTeksti: return MonirivinenLomakerivi(avain, Teksti(k.olio));
    case KontrolliLaji::Valintaruutu: {
        const auto* c = qobject_cast<const QCheckBox*>(k.olio);
        if (!c)
            return QString();
        return Lomakerivi(avain, k.kolmiulotteinen ? TrueFalse(c->checkState() == Qt::Checked)
                                                   : QString::number(CheckArvo(c)));
    }
    case KontrolliLaji::Valintanappi: {
        const auto* b = qobject_cast<const QAbstractButton*>(k.olio);
        return b ? Lomakerivi(avain, TrueFalse(b->isChecked())) : QString();
    }
    case KontrolliLaji::Yhdistelmaruutu:
    case KontrolliLaji::Luetteloruutu: {
        bool on = false;
        const QString t = Teksti(k.olio, &on);
        return on ? Lomakerivi(avain, t) : QString();
    }
    default: return QString();
    }
}

// The combo rule: the first item with exactly the text, else (when text may
// be typed) the text itself.
void AsetaComboArvo(QComboBox* c, const QString& arvo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == arvo) {
            c->setCurrentIndex(i);
            return;
        }
    if (ComboTyyli(c) != vbComboDropdownList)
        c->setEditText(arvo);
}

void AsetaArvo(const KontrolliTieto& k, const QString& arvo)
{
    switch (k.laji) {
    case KontrolliLaji::Yhdistelmaruutu:
        if (auto* c = qobject_cast<QComboBox*>(k.olio))
            AsetaComboArvo(c, arvo);
        break;
    case KontrolliLaji::Valintanappi: AsetaValintanappi(k.olio, ValintanappiTosi(arvo)); break;
    case KontrolliLaji::Valintaruutu:
        if (auto* c = qobject_cast<QCheckBox*>(k.olio))
            AsetaCheckArvo(c, ValintaruutuTosi(arvo) ? 1 : 0);
        break;
    case KontrolliLaji::MonirivinenTeksti: AsetaTeksti(k.olio, MonirivinenArvo(arvo)); break;
    case KontrolliLaji::Luetteloruutu:
        // A list box whose saved item is gone keeps its selection.
        if (auto* l = qobject_cast<QListWidget*>(k.olio); l && l->findItems(arvo, Qt::MatchExactly).isEmpty())
            break;
        AsetaTeksti(k.olio, arvo);
        break;
    default: AsetaTeksti(k.olio, arvo); break;
    }
}

const KontrolliTieto* Ensimmainen(const QList<KontrolliTieto>& kontrollit, const QString& avain)
{
    for (const KontrolliTieto& k : kontrollit)
        if (KontrollinNimi(k.olio) == avain)
            return &k;
    return nullptr;
}

QString TagAvain(const KontrolliTieto& k)
{
    const QString tag = KontrollinTag(k.olio);
    return k.indeksi >= 0 ? tag + '(' + QString::number(k.indeksi) + ')' : tag;
}

bool OnTekstikentta(const KontrolliTieto& k)
{
    return k.laji == KontrolliLaji::Tekstikentta || k.laji == KontrolliLaji::MonirivinenTeksti;
}

// Writes the lines; a failure is shown with the title and false returned.
bool Kirjoita(const QString& polku, const QStringList& rivit, const QString& otsikko, bool tavallinenLaatikko)
{
    try {
        KirjoitaLomaketila(polku, rivit);
        return true;
    } catch (const Virhe& v) {
        if (tavallinenLaatikko)
            MsgBox(v.viesti);
        else
            se_NaytaVirhe(otsikko, v);
        return false;
    }
}

// The place a path leads to, every link followed; "" when the links go round.
QString Paikka(const QString& polku)
{
    try {
        return KirjoituksenKohde(QDir::cleanPath(polku));
    } catch (const Virhe&) {
        return QString();
    }
}

// The first name of the resolved path `p` under the resolved data root
// `juuri`; "" outside it and for the root itself.
QString JuurenNimi(const QString& p, const QString& juuri)
{
    if (!p.startsWith(juuri + QLatin1Char('/'))) return QString();
    return p.mid(juuri.size() + 1).section(QLatin1Char('/'), 0, 0);
}

// A window's settings kept in a company's folder are written by every user
// with rights to that company, his notepad included, and followed by
// whoever opens the window there, the main user too: a path kept there
// stays inside that company. A value that leads (every link followed) into
// another company's folder of the data root, or to a file at the root's top
// other than the data every user shares, is not restored: the control
// starts empty, as without the line, and the window takes its default. A
// path outside the data root is judged by the door where it is followed;
// the window's own check (tallennetutpolut.h) judges its kept paths closer.
void VieraatPolutPois(const QString& asetukset, QList<LomakeRivi>& rivit)
{
    if (gJuurenPolku.isEmpty()) return;
    const QString juuri = Paikka(gJuurenPolku);
    const QString yritys = juuri.isEmpty() ? QString() : JuurenNimi(Paikka(asetukset), juuri);
    if (yritys.isEmpty() || OnJuurenOhjelmakansio(yritys)) return;
    for (LomakeRivi& r : rivit) {
        const QString arvo = r.arvo.trimmed();
        if (!arvo.startsWith(QLatin1Char('/'))) continue;
        const QString p = Paikka(arvo);
        const QString nimi = p.isEmpty() ? QString() : JuurenNimi(p, juuri);
        if (!p.isEmpty() && (nimi.isEmpty() || nimi == yritys || OnJuurenOhjelmakansio(nimi))) continue;
        const bool huipulla = !p.isEmpty() && !p.mid(juuri.size() + 1).contains(QLatin1Char('/'));
        if (huipulla && QFileInfo(p).isFile() && OnJuurenYhteinenTiedosto(nimi.toLower())) continue;
        r.arvo.clear();
    }
}

// The file's lines; false (after showing the failure) when it cannot be read.
bool Lue(const QString& polku, QList<LomakeRivi>& rivit, const QString& otsikko, bool numeroOtsikkoon,
         bool tavallinenLaatikko)
{
    try {
        rivit = LueLomaketila(polku);
        VieraatPolutPois(polku, rivit);
        return true;
    } catch (const Virhe& v) {
        if (tavallinenLaatikko)
            MsgBox(v.viesti);
        else
            se_NaytaVirhe(numeroOtsikkoon ? otsikko + QLatin1Char(' ') + QString::number(v.numero) : otsikko, v);
        return false;
    }
}

const QString& LukuOtsikko()
{
    static const QString t = QStringLiteral("Pulma lomakkeen oletusarvoja luettaessa");
    return t;
}
const QString& TallennusOtsikko()
{
    static const QString t = QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa");
    return t;
}

}  // namespace

// ---- The format ----

bool JaaLomakerivi(const QString& rivi, LomakeRivi& tulos)
{
    const qsizetype p = rivi.indexOf(QLatin1Char('='));
    if (p < 0)
        return false;
    // The blank in front of "=" and the one behind it belong to neither part.
    tulos.avain = p >= 1 ? rivi.left(p - 1) : QString();
    tulos.arvo = rivi.mid(p + 2);
    return true;
}

QList<LomakeRivi> LueLomaketila(const QString& polku)
{
    QList<LomakeRivi> tulos;
    if (polku.isEmpty() || !QFileInfo::exists(polku))
        return tulos;
    for (const QString& rivi : LueRivit(polku)) {
        LomakeRivi r;
        if (JaaLomakerivi(rivi, r))
            tulos.append(r);
    }
    return tulos;
}

QString Lomakerivi(const QString& avain, const QString& arvo)
{
    return avain + QStringLiteral(" = ") + arvo;
}

QString YksirivinenLomakerivi(const QString& avain, const QString& teksti)
{
    QString rivi = Lomakerivi(avain, teksti);
    rivi.remove(QLatin1Char('\r'));
    rivi.remove(QLatin1Char('\n'));
    rivi.remove(QLatin1Char('\v'));
    rivi.remove(QLatin1Char('\t'));
    return rivi.trimmed();
}

QString MonirivinenLomakerivi(const QString& avain, const QString& teksti)
{
    QString rivi = Lomakerivi(avain, teksti);
    rivi.replace(QStringLiteral("\r\n"), QString(Rivinvaihtomerkki));
    rivi.replace(QLatin1Char('\n'), Rivinvaihtomerkki);
    return rivi;
}

QString MonirivinenArvo(const QString& arvo)
{
    QString t = arvo;
    t.replace(Rivinvaihtomerkki, QLatin1Char('\n'));
    return t;
}

void KirjoitaLomaketila(const QString& polku, const QStringList& rivit)
{
    KirjoitaAsetustiedosto(polku, rivit);
}

bool ValintaruutuTosi(const QString& arvo)
{
    return arvo == QLatin1String("True") || arvo == QLatin1String("Tosi") || arvo == QLatin1String("1");
}

bool ValintanappiTosi(const QString& arvo)
{
    return arvo == QLatin1String("True") || arvo == QLatin1String("Tosi");
}

QString TrueFalse(bool arvo)
{
    return arvo ? QStringLiteral("True") : QStringLiteral("False");
}

QString LomakkeenArvo(const QString& polku, const QString& avain, const QString& oletus)
{
    QString arvo = oletus;
    for (const LomakeRivi& r : LueLomaketila(polku))
        if (r.avain == avain)
            arvo = r.arvo;
    return arvo;
}

bool LomakkeenValintaruutu(const QString& polku, const QString& avain, bool oletus)
{
    const QString puuttuu = QStringLiteral("\x01");
    const QString arvo = LomakkeenArvo(polku, avain, puuttuu);
    return arvo == puuttuu ? oletus : ValintaruutuTosi(arvo);
}

bool LomakkeenValintanappi(const QString& polku, const QString& avain, bool oletus)
{
    const QString puuttuu = QStringLiteral("\x01");
    const QString arvo = LomakkeenArvo(polku, avain, puuttuu);
    return arvo == puuttuu ? oletus : ValintanappiTosi(arvo);
}

// ---- Windows ----

QString fe_KontrollinIndeksi(const QObject* kontrolli)
{
    const int i = KontrollinIndeksi(kontrolli);
    return i >= 0 ? QString::number(i) : QString();
}

QStringList LomakkeenRivit(QWidget* ikkuna)
{
    QStringList rivit;
    for (const KontrolliTieto& k : Kontrollit(ikkuna)) {
        const QString rivi = KontrollinRivi(k);
        if (!rivi.isEmpty())
            rivit << rivi;
    }
    return rivit;
}

void SovellaLomakerivit(QWidget* ikkuna, const QList<LomakeRivi>& rivit)
{
    const QList<KontrolliTieto> kontrollit = Kontrollit(ikkuna);
    for (const LomakeRivi& r : rivit)
        if (const KontrolliTieto* k = Ensimmainen(kontrollit, r.avain))
            AsetaArvo(*k, r.arvo);
}

bool se_TallennaFormi(const QString& polku, QWidget* ikkuna)
{
    return Kirjoita(polku, LomakkeenRivit(ikkuna), TallennusOtsikko(), false);
}

void se_LueFormi(const QString& polku, QWidget* ikkuna)
{
    QList<LomakeRivi> rivit;
    if (Lue(polku, rivit, LukuOtsikko(), true, false))
        SovellaLomakerivit(ikkuna, rivit);
}

bool se_TallennaFormiTekstit(const QString& polku, QWidget* ikkuna)
{
    QStringList rivit;
    for (const KontrolliTieto& k : Kontrollit(ikkuna)) {
        if (!OnTekstikentta(k) || KontrollinTag(k.olio).isEmpty())
            continue;
        // A multi-line box keeps its line breaks as "¿", so its text comes back whole.
        rivit << (k.laji == KontrolliLaji::MonirivinenTeksti ? MonirivinenLomakerivi(TagAvain(k), Teksti(k.olio))
                                                               : Lomakerivi(TagAvain(k), Teksti(k.olio)));
    }
    return Kirjoita(polku, rivit, QString(), true);
}

void se_LueFormiTekstit(const QString& polku, QWidget* ikkuna)
{
    QList<LomakeRivi> rivit;
    if (!Lue(polku, rivit, QString(), false, true))
        return;
    const QList<KontrolliTieto> kontrollit = Kontrollit(ikkuna);
    for (const LomakeRivi& r : rivit)
        for (const KontrolliTieto& k : kontrollit)
            if (OnTekstikentta(k) && !KontrollinTag(k.olio).isEmpty() && TagAvain(k) == r.avain) {
                AsetaTeksti(k.olio, k.laji == KontrolliLaji::MonirivinenTeksti ? MonirivinenArvo(r.arvo) : r.arvo);
                break;
            }
}

bool se_TallennaKuukausivalinnat(const QString& polku, QWidget* ikkuna)
{
    QStringList rivit;
    for (const KontrolliTieto& k : Kontrollit(ikkuna))
        if (k.nimi == Kuusta() || k.nimi == Kuuhun()) {
            const QString rivi = KontrollinRivi(k);
            if (!rivi.isEmpty())
                rivit << rivi;
        }
    return Kirjoita(polku, rivit, TallennusOtsikko(), false);
}

void se_LueKuukausivalinnat(const QString& polku, QWidget* ikkuna)
{
    QList<LomakeRivi> rivit;
    if (!Lue(polku, rivit, LukuOtsikko(), false, false))
        return;
    const QList<KontrolliTieto> kontrollit = Kontrollit(ikkuna);
    for (const LomakeRivi& r : rivit) {
        const KontrolliTieto* k = Ensimmainen(kontrollit, r.avain);
        if (!k || (k->nimi != Kuusta() && k->nimi != Kuuhun()))
            continue;
        auto* c = qobject_cast<QComboBox*>(k->olio);
        if (!c)
            continue;
        // A month may occur twice in a long period's list: the from-month takes
        // its first occurrence, the to-month its last.
        const bool alusta = k->nimi == Kuusta();
        for (int j = 0; j < c->count(); ++j) {
            const int i = alusta ? j : c->count() - 1 - j;
            if (c->itemText(i) == r.arvo) {
                c->setCurrentIndex(i);
                break;
            }
        }
    }
}
