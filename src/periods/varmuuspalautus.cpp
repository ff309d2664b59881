#include "periods/varmuuspalautus.h"

#include "periods/varmuusarkisto.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/varmuuskopio.h"
#include "company/kopionyritys.h"
#include "company/oikeudet.h"
#include "company/palautussuunnitelma.h"
#include "company/perustiedot.h"
#include "company/yritysluettelo.h"
#include "company/yritysovi.h"
#include "company/yritystunniste.h"
#include "periods/tilikausitiedostot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/yksityinen.h"
#include "platform/system/zippaketti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The closing lines that say where the replaced files were kept.
QString sailytetytTekstina(const QStringList& sailytetyt)
{
    if (sailytetyt.isEmpty()) return QString();
    return QStringLiteral("\n\n") + KielelleRuu(QStringLiteral("Korvatut tiedostot säilytettiin:")) + QLatin1Char('\n') +
           sailytetyt.join(QLatin1Char('\n'));
}

// A restored file carries the time its content was archived, so a period not
// touched since a restore is not taken for one changed after the archive.
void asetaMuutosaika(const QString& polku, const QDateTime& aika)
{
    if (!aika.isValid()) return;
    const struct timespec ajat[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(aika.toSecsSinceEpoch()), 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(polku).constData(), ajat, 0);
}

QString aikaTekstina(const QDateTime& t)
{
    return t.toLocalTime().toString(QStringLiteral("d.M.yyyy hh:mm:ss"));
}

// The unpacked settings a restore into an existing company may write: not
// "aikleima.oma" (the company's own work-time log), and never a file the
// program alone writes there (its access list, identity and checked business
// identity code stay the company's own), and no file named as one of the data
// root's login files: a company keeps none.
QStringList palautettavatAsetukset(const PurettuArkisto& p)
{
    QStringList tulos;
    for (const QString& a : p.asetukset) {
        const QString nimi = QFileInfo(a).fileName().mid(4);
        if (nimi.compare(QLatin1String("aikleima.oma"), Qt::CaseInsensitive) != 0 && !OnYrityksenSuojattuTiedosto(nimi) &&
            !OnJuurenKirjautumistiedosto(nimi))
            tulos << a;
    }
    return tulos;
}

// Where an unpacked settings file goes in the company folder: over the file
// of the same name there, found without regard to case (archives of earlier
// versions hold the names in lower case, and on this disk
// "sql0gridsarat.oma" beside "SQL0GridSarat.oma" would be a second file the
// program never reads), else under the name the archive holds.
QString asetuksenKohde(const QString& kansio, const QString& purettu)
{
    return kansio + QLatin1Char('/') + NimiKansiossa(kansio, QFileInfo(purettu).fileName().mid(4));
}

// The period names the frame the restore put into the company folder: the
// archive's `Tilirunko` may name the folder of the company it was taken in,
// whose frame this company must not use or write. True when the period was
// written (its bytes are no longer those unpacked).
bool nimeaPalautettuRunko(const QString& tietokanta, const QString& kansio, const QStringList& rungot)
{
    if (rungot.isEmpty()) return false;
    QString runko;
    {
        auto db = Tietokanta::Avaa(tietokanta, true);
        if (!db->OnkoTaulu(QStringLiteral("OmatTiedot"))) return false;
        const auto r = db->Rivit(QStringLiteral("SELECT Tilirunko FROM OmatTiedot"));
        if (r.empty()) return false;
        runko = r[0].value(0).toString().trimmed();
    }
    const QString nimi = ArkistonPolunNimi(runko);
    if (nimi.isEmpty() || !rungot.contains(nimi)) return false;
    const QString uusi = kansio + QLatin1Char('/') + nimi;
    if (runko == uusi) return false;
    Tietokanta::Avaa(tietokanta)->Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {uusi});
    return true;
}

// The journal locks of the company: one file, "lukitus.oma", serves every
// period, each line keyed by a period database's file name and a journal's
// serial ("2026.qop12 = lukittu").
const QString kLukitukset = QStringLiteral("lukitus.oma");

bool onLukitukset(const QString& polku)
{
    return QFileInfo(polku).fileName().compare(kLukitukset, Qt::CaseInsensitive) == 0;
}

// Whether a line of the lock file is a lock of the period database `tietokanta`.
bool kaudenLukitus(const QString& rivi, const QString& tietokanta)
{
    const qsizetype yhtasuuri = rivi.indexOf(QLatin1Char('='));
    if (yhtasuuri < 0) return false;
    const QString avain = rivi.left(yhtasuuri).trimmed();
    if (avain.size() <= tietokanta.size() || !avain.startsWith(tietokanta, Qt::CaseInsensitive)) return false;
    const QString sarja = avain.mid(tietokanta.size());
    return std::all_of(sarja.cbegin(), sarja.cend(), [](QChar c) { return c.isDigit(); });
}

// A restore of one period never lifts or sets the lock of another: the
// archive's lock file is turned into the company's own, with the lines of
// the restored period `tietokanta` taken from the archive and every other
// line as the company has it now. The unpacked file `purettu` is rewritten
// so. False when that leaves the company's file as it stands (nothing to
// replace).
bool yhdistaLukitukset(const QString& purettu, const QString& kohde, const QString& tietokanta)
{
    const bool onJo = QFileInfo::exists(kohde);
    const QStringList nyt = onJo ? LueRivit(kohde) : QStringList();
    QStringList tulos;
    for (const QString& r : nyt)
        if (!kaudenLukitus(r, tietokanta)) tulos << r;
    for (const QString& r : LueRivit(purettu))
        if (kaudenLukitus(r, tietokanta)) tulos << r;
    if (onJo ? tulos == nyt : tulos.isEmpty()) return false;
    KirjoitaRivit(purettu, tulos);
    return true;
}

// Whether a restored settings file would change the company's file of its
// name: it is there and its content differs.
bool muuttaaAsetusta(const QString& purettu, const QString& kohde)
{
    QFile a(purettu), b(kohde);
    if (!b.exists()) return false;
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return true;
    return a.size() != b.size() || a.readAll() != b.readAll();
}

}  // namespace

bool PalautaVarmuusTilikausi(const QString& arkisto, const QString& yrityskansio, const ArkistonRajat& rajat,
                             const ArkistonEdistys& edistys)
{
    const QString kansio = IlmanLoppuviivoja(yrityskansio);
    // An earlier restore killed part way is finished or undone first.
    ViimeisteleKeskenJaanytPalautus(kansio);
    if (OdottaakoPalautus(kansio)) {
        MsgBox(KielelleRuu(QStringLiteral("Yrityksen edellinen varmuuskopion palauttaminen on yhä kesken. Avaa yritys uudelleen, "
                                          "niin se viedään loppuun tai perutaan. Mitään ei palautettu.")),
               vbOKOnly + vbExclamation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
        return false;
    }
    PurettuArkisto p;
    try {
        p = PuraJaTarkista(arkisto, kansio, -1, rajat, edistys);
    } catch (const Virhe& v) {
        // The user's stop: nothing was touched, and he knows it.
        if (v.numero == virhe::Keskeytetty) return false;
        MsgBox(v.viesti + QStringLiteral("\n\nMitään ei palautettu."), vbOKOnly + vbExclamation,
               QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
        return false;
    }
    const QString kohde = kansio + QLatin1Char('/') + p.tietokannanNimi;
    // Every file the restore may write is judged by the door before anything
    // is written, and a refusal restores nothing. The company's access list
    // is never among them: the present one stays.
    {
        QStringList kohteet{kohde};
        for (const QString& r : p.rungot) kohteet << kansio + QLatin1Char('/') + QFileInfo(r).fileName().mid(6);
        for (const QString& a : palautettavatAsetukset(p)) kohteet << asetuksenKohde(kansio, a);
        for (const QString& k : kohteet)
            if (const QString este = PalautuksenKohteenEste(k); !este.isEmpty()) {
                MsgBox(KielelleRuu(este) + QStringLiteral("\n\nMitään ei palautettu."), vbOKOnly + vbExclamation,
                       QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
                return false;
            }
    }
    // Held to the end: no session opens the period while it is replaced.
    std::unique_ptr<Kayttolukko> varaus;
    try {
        varaus = VaraaTilikausi(kohde);
    } catch (const Virhe&) {
        MsgBox(QStringLiteral("Tilikausi ") + kohde +
                   QStringLiteral(" on käytössä (avoinna tässä tai toisessa ohjelmassa). Sulje se ensin. Mitään ei palautettu."),
               vbOKOnly + vbExclamation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
        return false;
    }
    // What the restore replaces is settled with the user first, and written
    // down before the first file is replaced: a restore killed part way is
    // finished or undone by the next open of the company.
    QList<PalautusSuunnitelma::Tiedosto> tiedostot;
    QList<bool> asetuksena;  // for each of them: a settings file
    QStringList palautetutRungot;
    if (!p.rungot.isEmpty() &&
        MsgBox(KielelleRuu(QStringLiteral("Palautanko tilinpäätösrungotkin, vaikka menisivät olemassaolevien päälle?")),
               vbYesNo + vbExclamation) == vbYes) {
        for (const QString& r : p.rungot) {
            tiedostot.append({r, kansio + QLatin1Char('/') + QFileInfo(r).fileName().mid(6), p.tiivisteet.value(r)});
            asetuksena.append(false);
            palautetutRungot << QFileInfo(r).fileName().mid(6);
        }
    }
    const QStringList asetukset = palautettavatAsetukset(p);
    // The settings are the whole company's: the question names those whose
    // content the archive's would replace, and says that the journal locks
    // come back for the restored period alone.
    QString asetuskysymys = KielelleRuu(QStringLiteral("Palautetaanko myös määrittelytiedostot (*.oma), \njolloin voimaan tulee "
                                                       "varmuuskopiolevykkeellä olleet perusmääritykset, \nmm. sen vuoden alv-viitenumero?"));
    {
        QStringList muuttuvat;
        bool lukitukset = false;
        for (const QString& a : asetukset) {
            const QString k = asetuksenKohde(kansio, a);
            if (onLukitukset(k))
                lukitukset = true;
            else if (muuttaaAsetusta(a, k))
                muuttuvat << QFileInfo(k).fileName();
        }
        if (!muuttuvat.isEmpty())
            asetuskysymys += QStringLiteral("\n\n") +
                             KielelleRuu(QStringLiteral("Nämä koko yrityksen määrittelytiedostot korvataan varmuuskopion tiedostoilla:")) +
                             QLatin1Char('\n') + muuttuvat.join(QStringLiteral(", "));
        if (lukitukset)
            asetuskysymys += QStringLiteral("\n\n") +
                             KielelleRuu(QStringLiteral("Päiväkirjojen lukitukset (lukitus.oma) palautetaan vain tämän tilikauden ")) +
                             p.tietokannanNimi +
                             KielelleRuu(QStringLiteral(" osalta; muiden tilikausien lukitukset säilyvät ennallaan."));
    }
    if (!asetukset.isEmpty() && MsgBox(asetuskysymys, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes) {
        for (const QString& a : asetukset) {
            tiedostot.append({a, asetuksenKohde(kansio, a), p.tiivisteet.value(a)});
            asetuksena.append(true);
        }
    }
    bool kausi = true;
    if (QFileInfo::exists(kohde)) {
        const QDateTime levylla = QFileInfo(kohde).lastModified();
        QString teksti = KielelleRuu(QStringLiteral("Kyseinen tilikausi on jo kovalevyllä.")) + QLatin1Char('\n');
        int tyyli = vbYesNo + vbExclamation;
        // In whole seconds: the archive keeps no finer time.
        if (p.tehty.isValid() && levylla.toSecsSinceEpoch() > p.tehty.toSecsSinceEpoch()) {
            teksti += QStringLiteral("HUOM! Kovalevyllä olevaa tilikautta on muutettu varmuuskopion ottamisen jälkeen.\n"
                                     "Kovalevyllä: ") + aikaTekstina(levylla) + QStringLiteral("\nVarmuuskopio: ") +
                      aikaTekstina(p.tehty) + QLatin1Char('\n');
            tyyli += vbDefaultButton2;
        }
        teksti += KielelleRuu(QStringLiteral("Palautanko varmuuskopion sen päälle?"));
        kausi = MsgBox(teksti, tyyli) == vbYes;
    }
    if (kausi) {
        // The digest of the unpacking stands for the period while its bytes
        // are those unpacked.
        QByteArray tiiviste = p.tiivisteet.value(p.tietokanta);
        try {
            if (nimeaPalautettuRunko(p.tietokanta, kansio, palautetutRungot)) tiiviste.clear();
        } catch (const Virhe& v) {
            MsgBox(KielelleRuu(QStringLiteral("Tiedostoa ")) + kohde + KielelleRuu(QStringLiteral(" ei voitu palauttaa:")) +
                       QLatin1Char('\n') + v.viesti + QStringLiteral("\n\n") +
                       KielelleRuu(QStringLiteral("Mitään ei palautettu: yrityksen tiedostot ovat ennallaan.")),
                   vbOKOnly + vbExclamation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
            return false;
        }
        asetaMuutosaika(p.tietokanta, p.tehty);
        tiedostot.append({p.tietokanta, kohde, tiiviste});
        asetuksena.append(false);
    }
    // The lock file changes only in the restored period's lines, and not at
    // all when the period itself is not restored.
    for (int i = 0; i < tiedostot.size(); ++i) {
        if (!asetuksena[i] || !onLukitukset(tiedostot[i].kohde)) continue;
        bool mukana = false;
        try {
            mukana = kausi && yhdistaLukitukset(tiedostot[i].valmis, tiedostot[i].kohde, p.tietokannanNimi);
        } catch (const Virhe& v) {
            MsgBox(KielelleRuu(QStringLiteral("Tiedostoa ")) + tiedostot[i].kohde + KielelleRuu(QStringLiteral(" ei voitu palauttaa:")) +
                       QLatin1Char('\n') + v.viesti + QStringLiteral("\n\n") +
                       KielelleRuu(QStringLiteral("Mitään ei palautettu: yrityksen tiedostot ovat ennallaan.")),
                   vbOKOnly + vbExclamation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
            return false;
        }
        if (!mukana) {
            tiedostot.removeAt(i);
            asetuksena.removeAt(i);
        } else {
            tiedostot[i].tiiviste.clear();  // rewritten: read anew
        }
        break;
    }
    if (tiedostot.isEmpty()) return false;

    // The replacements are one unit: when one fails, every file already
    // replaced is put back from its kept copy, so the company is as it was.
    KorvausJoukko korvaukset(KorvattujaSailytetaan());
    QString nyt = tiedostot.first().kohde;  // the file being replaced
    bool rekisteritSuljettu = false;
    // The plan stays until the restore ends, done or undone.
    std::unique_ptr<PalautusSuunnitelma> suunnitelma;
    try {
        try {
            const ArkistonVaihe siirto{QStringLiteral("Valmistelen palautusta"), QStringLiteral("tiedostoa"), false};
            const qint64 kaikki = tiedostot.size();
            suunnitelma = std::make_unique<PalautusSuunnitelma>(kansio, arkisto, tiedostot,
                                                                [&](qint64 tehty) { Edisty(edistys, siirto, tehty, kaikki); });
        } catch (const Virhe& v) {
            // No room for the plan: told with the file the user restores.
            if (v.numero == virhe::LevyTaynna) throw TaysiLevy(nyt);
            throw;
        }
        for (int i = 0; i < tiedostot.size(); ++i) {
            nyt = tiedostot[i].kohde;
            const bool asetus = asetuksena[i];
            if (asetus && !rekisteritSuljettu) {
                // The registers kept open on settings databases are closed
                // while their files are replaced and opened again afterwards.
                rekisteritSuljettu = true;
                SuljeAsetustenRekisterit();
            }
            if (!asetus && rekisteritSuljettu) {
                rekisteritSuljettu = false;
                SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
            }
            korvaukset.Korvaa(suunnitelma->Valmis(i), nyt, suunnitelma->ValmiinTiiviste(i));
            Edisty(edistys, {QStringLiteral("Palautan tiedostoja"), QStringLiteral("tiedostoa"), false}, i + 1, tiedostot.size());
        }
        if (rekisteritSuljettu) {
            rekisteritSuljettu = false;
            SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
        }
    } catch (...) {
        const Virhe v = VirheKiinniOtetusta(std::current_exception());
        const QStringList jaivat = korvaukset.Peru();
        suunnitelma.reset();
        if (rekisteritSuljettu) {
            try {
                SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
            } catch (const Virhe&) {
            }
        }
        // A full disk is told with the archive the user restores.
        QString teksti = KielelleRuu(QStringLiteral("Tiedostoa ")) + nyt + KielelleRuu(QStringLiteral(" ei voitu palauttaa:")) +
                         QLatin1Char('\n') + (v.numero == virhe::LevyTaynna ? TaysiLevyPurettaessa(arkisto).viesti : v.viesti) +
                         QStringLiteral("\n\n");
        if (jaivat.isEmpty())
            teksti += KielelleRuu(QStringLiteral("Mitään ei palautettu: yrityksen tiedostot ovat ennallaan."));
        else
            teksti += KielelleRuu(QStringLiteral("Näitä korvattuja tiedostoja ei voitu palauttaa ennalleen:")) + QLatin1Char('\n') +
                      jaivat.join(QLatin1Char('\n')) + sailytetytTekstina(korvaukset.Sailytetyt());
        MsgBox(teksti, vbOKOnly + vbExclamation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
        return false;
    }
    suunnitelma.reset();
    if (!kausi) {
        if (!korvaukset.Sailytetyt().isEmpty())
            MsgBox(sailytetytTekstina(korvaukset.Sailytetyt()).mid(2), vbOKOnly + vbInformation,
                   QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
        return true;
    }
    MsgBox(KielelleRuu(QStringLiteral("Varmuuskopio palautettiin tilikaudeksi ")) + kohde + QLatin1Char('.') +
               sailytetytTekstina(korvaukset.Sailytetyt()),
           vbOKOnly + vbInformation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN"));
    return true;
}

namespace {

// The identity of a company made from an archive whose company carried the
// identity `arkistosta`: a new one ("") unless the main user gives it back
// the archived company's. He is asked only when no folder of the data root
// `juuri` carries that identity now: a company lost or deleted whose earlier
// folder copies then belong to it again; no company is given another's.
QString arkistonTunnisteUudelle(const QString& arkistosta, const QString& juuri)
{
    if (!gPaakayttaja || !OnTunnisteenMuoto(arkistosta) || KantaakoJokinKansioTunnisteen(juuri, arkistosta))
        return QString();
    const QString lf = QStringLiteral("\n");
    const int vastaus = MsgBox(
        KielelleRuu(QStringLiteral("Varmuuskopiossa on yrityksen alkuperäinen tunniste, eikä mikään nykyinen yritys käytä sitä.")) +
            lf + lf +
            KielelleRuu(QStringLiteral("Annetaanko uudelle yritykselle sen alkuperäinen tunniste? Vastaa Kyllä vain, kun palautat "
                                       "saman yrityksen, joka on kadonnut tai poistettu: sen aiemmat kansiokopiot kuuluvat "
                                       "silloin taas sille, ja nimetyt käyttäjät, joille avaat yrityksen, pääsevät myös niihin.")) +
            lf + lf +
            KielelleRuu(QStringLiteral("Ei: yritys saa uuden tunnisteen, eikä aiemmin poistetun yrityksen kansiokopioita avata "
                                       "nimetyille käyttäjille.")),
        vbYesNo + vbQuestion + vbDefaultButton2);
    return vastaus == vbYes ? arkistosta : QString();
}

}  // namespace

QString LuoYritysVarmuuskopiostaan(const QString& arkisto, const QString& juuri, const ArkistonEdistys& edistys)
{
    const QString j = IlmanLoppuviivoja(juuri);
    PurettuArkisto p;
    try {
        p = PuraJaTarkista(arkisto, j, -1, {}, edistys);
    } catch (const Virhe& v) {
        if (v.numero == virhe::Keskeytetty) return QString();  // the user's stop: nothing made
        throw;
    }
    QString runko;
    bool onRivi = false;
    {
        auto db = Tietokanta::Avaa(p.tietokanta, true);
        if (db->OnkoTaulu(QStringLiteral("OmatTiedot"))) {
            const auto r = db->Rivit(QStringLiteral("SELECT Tilirunko FROM OmatTiedot"));
            onRivi = !r.empty();
            if (onRivi) runko = r[0].value(0).toString().trimmed();
        }
    }
    QString nimi = ArkistonPolunKansio(runko);
    // A name that is no folder name ("..", ".") is said so, not taken for
    // a folder of the data root; a taken name is one the data root has in
    // any letter case, as for every new company folder.
    const auto onJo = [&](const QString& n) { return UudenNimenTila(j, n) != UusiNimi::Vapaa; };
    QString syy;
    if (!onRivi || nimi.isEmpty())
        syy = QStringLiteral("Yrityksen perustiedoista ei löytynyt yrityksen alkuperäistä kansionnimeä.");
    else if (!ArkistonKansionNimenVirhe(nimi).isEmpty())
        syy = QStringLiteral("Yrityksen alkuperäinen kansionnimi '") + nimi + QStringLiteral("' ei kelpaa kansion nimeksi.");
    else if (onJo(nimi))
        syy = QStringLiteral("Kovalevyllä on jo senniminen kansio kuin yrityksellä oli aiemmin.");
    if (!syy.isEmpty()) {
        for (;;) {
            nimi = InputBox(syy + QStringLiteral("\nAnna luotavan kansion nimi, enintään kahdeksan kirjainta A..Z tai numeroa 0..9"))
                       .trimmed();
            if (nimi.isEmpty()) {
                MsgBox(QStringLiteral("Yrityksen luominen varmuuskopiostaan keskeytetty."));
                return QString();
            }
            QString v = ArkistonKansionNimenVirhe(nimi);
            if (v.isEmpty() && onJo(nimi))
                v = QStringLiteral("Kovalevyllä on jo ") + nimi + QStringLiteral("-niminen kansio");
            if (v.isEmpty()) break;
            MsgBox(v);
        }
    }
    const QString uusi = j + QLatin1Char('/') + nimi;
    SiivoaOrvotValiaikaiset(j);
    OmaTyokansio kesken(j, UudenYrityksenEtuliite());
    // The frame path points into the new folder whenever it pointed elsewhere.
    if (onRivi && !runko.isEmpty()) {
        const QString uusiRunko = uusi + QLatin1Char('/') + ArkistonPolunNimi(runko);
        if (runko != uusiRunko) {
            auto db = Tietokanta::Avaa(p.tietokanta);
            db->Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {uusiRunko});
        }
    }
    const QString kanta = kesken.filePath(p.tietokannanNimi);
    // Each step's failure ends the making: the work folder goes, no company
    // is made, and the message names the file.
    SiirraTiedostoksi(p.tietokanta, kanta);
    for (const QString& r : p.rungot)
        SiirraTiedostoksi(r, kesken.filePath(QFileInfo(r).fileName().mid(6)));
    // Not the archived company's access list, identity nor checked business
    // identity code: a company made from a backup has no access list but its
    // maker's (below), and an identity and a checked code the program gives it.
    QString arkistonTunniste;
    for (const QString& a : p.asetukset) {
        const QString nimi = QFileInfo(a).fileName().mid(4);
        if (nimi.compare(kYrityksenTunnisteNimi, Qt::CaseInsensitive) == 0)
            arkistonTunniste = QString::fromLatin1(LueTavut(a).left(256)).trimmed();
        if (!OnYrityksenSuojattuTiedosto(nimi) && !OnJuurenKirjautumistiedosto(nimi))
            SiirraTiedostoksi(a, kesken.filePath(nimi));
    }
    LuoYrityksenTunniste(kesken.path(), arkistonTunnisteUudelle(arkistonTunniste, j));
    // The business identity code came from the archive, not through the
    // check of the basic-information window: the company makes no shared
    // folder of it until the code is stored there (perustiedot.h).
    KirjaaTarkistettuYtunnus(kesken.path(), QString());
    bool nimetty = false;
    try {
        nimetty = kesken.OtaNimi(uusi);
    } catch (const Virhe&) {
    }
    if (!nimetty)
        throw Virhe(virhe::LupaEvatty, QStringLiteral("Yrityksen kansiota ei voitu luoda: ") + uusi);
    if (!gPaakayttaja && !gKayttajanimi.isEmpty())
        ss_SalliHenkilolleKansio(gKayttajanimi, uusi);
    return uusi;
}
