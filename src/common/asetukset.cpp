#include "common/asetukset.h"

#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <optional>

namespace {

QString Kaava(const QString& avain)
{
    return avain + QStringLiteral(" = ");
}

// The value after the first line that begins with the pattern (any case);
// the line itself is not trimmed, so a line that starts with a blank never matches.
QString Arvo(const QString& polku, const QString& avain)
{
    const QString kaava = Kaava(avain.trimmed());
    for (const QString& rivi : LueRivit(polku))
        if (rivi.size() >= kaava.size() && rivi.left(kaava.size()).compare(kaava, Qt::CaseInsensitive) == 0)
            return rivi.mid(kaava.size()).trimmed();
    return QString();
}

// A settings file is written under its name's lock, taken here for the
// whole read and write (the writer's own rename takes it again and only
// counts), so two workstations saving one file save one after the other and
// the later keeps what the earlier saved: another holder is waited for with
// the wait cursor, then the later write wins. When the holder does not let
// go in time the user is told which file was not saved, nothing is written
// and the result is false.
template <class F>
bool kirjoitaLukittuna(const QString& polku, F&& kirjoita)
{
    std::optional<Tiimalasi> lasi;
    std::optional<Nimilukko> lukko;
    try {
        lukko.emplace(KirjoituksenKohde(polku), [&] { lasi.emplace(); });
    } catch (const Virhe& v) {
        if (v.numero != virhe::TiedostoKaytossa || dynamic_cast<const Kielto*>(&v)) throw;
        lasi.reset();
        MsgBox(QStringLiteral("Asetuksia ei tallennettu tiedostoon ") + polku +
                   QStringLiteral(": toinen työasema tallentaa sitä parhaillaan. Tee muutos hetken kuluttua uudelleen."),
               vbExclamation);
        return false;
    }
    kirjoita();
    return true;
}

// A value or key holding a line break would write lines of its own.
QString YhdellaRivilla(QString teksti)
{
    return teksti.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

// The main user's settings (asetukset.h). Each name is the owner's own: the
// file its owner writes, the controls of its window (a test holds them to it).
const QList<PaakayttajanTiedosto>& PaakayttajanTiedostot()
{
    static const QList<PaakayttajanTiedosto> tiedostot = {
        // The statement book's word processor.
        {QStringLiteral("tasekrja.oma"), {}},
        // The balance specification's program.
        {QStringLiteral("taseerit.oma"), {QStringLiteral("textTeksturi")}},
        // The per-user drive, the text viewer and its program, the browser.
        {QStringLiteral("tamlorts.oma"),
         {QStringLiteral("optC"), QStringLiteral("optMuu"), QStringLiteral("lstLevyasema"), QStringLiteral("optHakemistopolku"),
          QStringLiteral("cboHakemistopolku"), QStringLiteral("optNotepad"), QStringLiteral("optTamlorMuistio2"),
          QStringLiteral("optMuistionSijaanOhjelma"), QStringLiteral("txtMuistionSijaanOhjelma"),
          QStringLiteral("optTamlorVidivazevud"), QStringLiteral("optEiValittu"), QStringLiteral("chkKaytaChromea")}},
        // The backup window: its method and program, its targets and scope.
        {QStringLiteral("varmuusi.oma"),
         {QStringLiteral("optKopioimallaHakemistoon"), QStringLiteral("optLevykkeelle"), QStringLiteral("optSuorittamalla"),
          QStringLiteral("txtOhjelma"), QStringLiteral("txtArgumentit"), QStringLiteral("txtVarmuuspuunPolku"),
          QStringLiteral("txtArkistonKansio"), QStringLiteral("chkTallennaPalleKysymatta"), QStringLiteral("optTamaTilikausi"),
          QStringLiteral("optTamaYritys"), QStringLiteral("optKaikkiYritykset"), QStringLiteral("optHakeSuoraan"),
          QStringLiteral("optHakePP"), QStringLiteral("optHakeKK"), QStringLiteral("optHakeVVVVKKPP"),
          QStringLiteral("optHakeKKPP")}},
        // The task tracker's folder, whose database every user's program writes.
        {QStringLiteral("dorva.oma"), {QStringLiteral("txtDorvaKansio")}},
        // The multi-bank program and the folder it exchanges files in.
        {QStringLiteral("mpsijain.oma"), {QStringLiteral("txtPolkuNimi"), QStringLiteral("txtVaihtokansio")}, true},
    };
    return tiedostot;
}

namespace {

bool NimettyTallentaja()
{
    return !gPaakayttaja && !gKayttajanimi.isEmpty();
}

// The place a path leads to (links followed); as written when it cannot be told.
QString AsetuksenPaikka(const QString& polku)
{
    try {
        return KirjoituksenKohde(QDir::cleanPath(polku));
    } catch (const Virhe&) {
        return QDir::cleanPath(QFileInfo(polku).absoluteFilePath());
    }
}

// The table's entry for the file `polku`, when it lies in the data root (or
// in the per-user folder, for an entry kept there). The per-user folder is
// looked for only when the name is one kept there: finding it reads the
// user options, whose first read may write a settings file itself.
const PaakayttajanTiedosto* PaakayttajanTiedostoksi(const QString& polku)
{
    if (gJuurenPolku.isEmpty() || polku.trimmed().isEmpty()) return nullptr;
    const QFileInfo f(polku);
    for (const PaakayttajanTiedosto& t : PaakayttajanTiedostot()) {
        if (f.fileName() != t.nimi) continue;
        const QString kansio =
            t.kayttajakansiossa ? QDir(fe_LokaaliLevyasema()).filePath(QStringLiteral("tamlorts")) : gJuurenPolku;
        if (AsetuksenPaikka(f.absolutePath()) == AsetuksenPaikka(kansio)) return &t;
    }
    return nullptr;
}

bool Listattu(const PaakayttajanTiedosto& t, const QString& avain)
{
    for (const QString& a : t.avaimet)
        if (a.compare(avain.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QStringList PaakayttajanAsetuksetPaikoilleen(const QString& polku, const QStringList& rivit)
{
    const PaakayttajanTiedosto* t = NimettyTallentaja() ? PaakayttajanTiedostoksi(polku) : nullptr;
    if (!t || t->avaimet.isEmpty()) return rivit;
    // The stored lines of the listed keys, each key's last (it is the one
    // read), in the order the file holds them.
    QStringList tallennetut;
    QHash<QString, qsizetype> paikat;
    for (const LomakeRivi& r : LueLomaketila(polku)) {
        if (!Listattu(*t, r.avain)) continue;
        const QString avain = r.avain.trimmed().toLower();
        if (const auto p = paikat.constFind(avain); p != paikat.cend()) tallennetut[*p].clear();
        paikat.insert(avain, tallennetut.size());
        tallennetut << Lomakerivi(r.avain, r.arvo);
    }
    // His lines of those keys give way to the stored ones, which come last so
    // they also prevail over any line of the same key.
    QStringList tulos;
    for (const QString& rivi : rivit) {
        LomakeRivi r;
        if (!JaaLomakerivi(rivi, r) || !Listattu(*t, r.avain)) tulos << rivi;
    }
    for (const QString& rivi : std::as_const(tallennetut))
        if (!rivi.isEmpty()) tulos << rivi;
    return tulos;
}

void KirjoitaAsetustiedosto(const QString& polku, const QStringList& rivit)
{
    if (NimettyTallentaja()) {
        if (const PaakayttajanTiedosto* t = PaakayttajanTiedostoksi(polku); t && t->avaimet.isEmpty()) return;
    }
    KirjoitaRivit(polku, PaakayttajanAsetuksetPaikoilleen(polku, rivit));
}

QString fe_LueAsetus(const QString& polku, const QString&, const QString& avain)
{
    try {
        return Arvo(polku, avain);
    } catch (...) {
        return QString();
    }
}

QString fe_LueIni(const QString& polku, const QString&, const QString& avain)
{
    if (!fe_OnkoTiedosto(polku))
        return QString();
    QString arvo;
    Suojaa(2008, QStringLiteral("euro"), QStringLiteral("fe_LueIni"), [&] { arvo = Arvo(polku, avain); });
    return arvo;
}

void se_IniKirjoita(const QString& polku, const QString& lohko, const QString& avain, const QString& arvo,
                    const QString&)
{
    const QString kaava = Kaava(YhdellaRivilla(avain));
    const QString uusiRivi = kaava + YhdellaRivilla(arvo);
    const QString vaihe = QStringLiteral("tiedosto:") + polku + QStringLiteral(", lohko:") + lohko +
                          QStringLiteral(", avain:") + kaava + QStringLiteral(", arvo:") + arvo +
                          QStringLiteral(", aputiedosto:") + polku;
    Suojaa(
        2001, QStringLiteral("euro"), QStringLiteral("se_IniKirjoita"),
        [&] {
            kirjoitaLukittuna(polku, [&] {
                if (!QFileInfo::exists(polku)) {
                    KirjoitaAsetustiedosto(polku, {uusiRivi});
                    return;
                }
                QStringList rivit = LueRivit(polku);
                bool loytyi = false;
                for (QString& rivi : rivit) {
                    if (rivi.size() >= kaava.size() && rivi.left(kaava.size()).compare(kaava, Qt::CaseInsensitive) == 0) {
                        rivi = uusiRivi;
                        loytyi = true;
                        break;
                    }
                }
                if (!loytyi)
                    rivit.append(uusiRivi);
                KirjoitaAsetustiedosto(polku, rivit);
            });
        },
        &vaihe);
}

QString fe_LueEkaRivi(const QString& polku)
{
    try {
        const QStringList rivit = LueRivit(polku);
        return rivit.isEmpty() ? QString() : rivit.first();
    } catch (...) {
        return QString();
    }
}

void se_KirjoitaTiedosto(const QString& polku, const QString& teksti)
{
    try {
        kirjoitaLukittuna(polku, [&] { KirjoitaAsetustiedosto(polku, {teksti}); });
    } catch (const Kielto&) {
        // A refusal of the door: the file is not this user's to write.
    } catch (const Virhe& v) {
        // The old file stays whole; the user is told it was not replaced.
        MsgBox(QStringLiteral("Asetuksia ei tallennettu tiedostoon ") + polku + QStringLiteral(": ") + v.viesti,
               vbExclamation);
    } catch (...) {
    }
}

void se_LisaaTiedostoon(const QString& polku, const QString& teksti)
{
    try {
        LisaaTekstia(polku, teksti + QStringLiteral("\r\n"));
    } catch (...) {
    }
}

QString TilikaudenAsetustiedosto()
{
    const qsizetype piste = gTilikausiTietokanta.lastIndexOf(QLatin1Char('.'));
    return (piste < 0 ? gTilikausiTietokanta : gTilikausiTietokanta.left(piste)) + QStringLiteral(".oma");
}

QString LuePerustieto(const QString& lohko, const QString& avain)
{
    const QString alku = lohko.left(4).toLower();
    QString polku;
    if (alku == QLatin1String("tili"))
        polku = TilikaudenAsetustiedosto();
    else if (alku == QLatin1String("yrit") || alku == QLatin1String("hake"))
        polku = gYritysKansio + QStringLiteral("/yritys.oma");
    else if (alku == QLatin1String("ohje") || alku == QLatin1String("ylei") || alku == QLatin1String("peru"))
        polku = fe_apppath() + QStringLiteral("/velmo.oma");
    else {
        MsgBox(QStringLiteral("Tuntematon perustieto-lohko:") + lohko);
        return QString();
    }
    return fe_LueAsetus(polku, lohko, avain);
}

void se_NaytaVirhe(const QString& otsikko, const Virhe& virhe)
{
    MsgBox(QStringLiteral("Virhe:") + QString::number(virhe.numero) + QLatin1Char('\n') + virhe.viesti, vbExclamation,
           otsikko);
}
