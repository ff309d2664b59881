#include "common/varmuuskopio.h"

#include "common/globals.h"
#include "common/asetukset.h"
#include "common/juurenkansiot.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/yksityinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool onSivutiedosto(const QString& nimi)
{
    return nimi.endsWith(QLatin1String("-journal")) || nimi.endsWith(QLatin1String("-wal")) ||
           nimi.endsWith(QLatin1String("-shm"));
}

// True when `polku` is `juuri` or lies under it (both canonical).
bool onSisalla(const QString& polku, const QString& juuri)
{
    if (polku.isEmpty() || juuri.isEmpty())
        return false;
    return polku == juuri || polku.startsWith(IlmanLoppuviivoja(juuri) + QLatin1Char('/'));
}

// A company folder's kept copies of replaced files ("korvatut/<time>/"):
// left out of every backup. A company folder that happens to carry the same
// name holds files of its own and is copied.
bool onKorvatut(const QFileInfo& kansio)
{
    if (kansio.fileName() != kKorvatutKansio)
        return false;
    const QDir d(kansio.filePath());
    if (!d.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
        return false;
    for (const QString& n : d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!OnkoKorvattujenAikakansio(n))
            return false;
    return true;
}

struct Kavely {
    QString suodatinKansio;
    QString sailytettava;
    QString paate;
    QString ohitettava;  // the canonical target root when it lies inside the source
    KopiointiTulos& tulos;
    const AjonEdistys& edistys;
    qint64 kaikki = -1;  // the bytes the walk copies, when counted first
    qint64 ennen = 0;    // the bytes of the files copied before this one

    bool suodatetaanKansio(const QString& lahde) const
    {
        return !sailytettava.isEmpty() &&
               IlmanLoppuviivoja(QDir::cleanPath(lahde)) == IlmanLoppuviivoja(QDir::cleanPath(suodatinKansio));
    }
    // Left out of the copy without a word (see the header).
    bool ohitetaanTiedosto(const QFileInfo& f, bool suodatetaan) const
    {
        return onSivutiedosto(f.fileName()) || OnkoKayttolukonTiedosto(f) || (OnkoLukonNimi(f.fileName()) && f.size() == 0) ||
               OnkoTulosteenTyotiedosto(f.fileName()) ||
               (suodatetaan && f.fileName().endsWith(paate, Qt::CaseInsensitive) &&
                f.fileName().compare(sailytettava, Qt::CaseInsensitive) != 0);
    }
    bool ohitetaanKansio(const QFileInfo& f) const
    {
        return (!ohitettava.isEmpty() && onSisalla(f.canonicalFilePath(), ohitettava)) || onKorvatut(f);
    }

    // The bytes of the files the walk of `lahde` copies, for the count.
    qint64 koko(const QString& lahde) const
    {
        qint64 n = 0;
        const bool suodatetaan = suodatetaanKansio(lahde);
        for (const QFileInfo& f :
             QDir(lahde).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (f.isSymLink()) continue;
            if (f.isDir()) {
                if (!ohitetaanKansio(f)) n += koko(f.filePath());
            } else if (f.isFile() && !ohitetaanTiedosto(f, suodatetaan)) {
                n += f.size();
            }
        }
        return n;
    }

    void kansio(const QString& lahde, const QString& kohde)
    {
        try {
            LuoKansiot(kohde);
        } catch (const Kielto&) {
            throw;
        } catch (const Virhe& v) {
            // A full disk is said as such; the copy did not complete.
            tulos.kesken = true;
            tulos.kopioimattomat.append(
                {lahde, kohde, v.numero == virhe::LevyTaynna ? v.viesti : QStringLiteral("kohdekansiota ei voitu luoda")});
            return;
        }
        TeeYksityiseksi(kohde);  // also one an earlier copy left readable
        SiivoaOrvotValiaikaiset(kohde);  // what a killed copy left there
        QDir d(lahde);
        if (!d.isReadable()) {
            tulos.kopioimattomat.append({lahde, kohde, QStringLiteral("kansiota ei voitu lukea")});
            return;
        }
        const QFileInfoList merkinnat =
            d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        if (merkinnat.isEmpty() && !QFileInfo(lahde).isReadable())
            return;
        const bool suodatetaan = suodatetaanKansio(lahde);
        QList<QFileInfo> alikansiot;
        for (const QFileInfo& f : merkinnat) {
            const QString kohdePolku = kohde + QLatin1Char('/') + f.fileName();
            if (f.isSymLink()) {
                tulos.kopioimattomat.append({f.filePath(), kohdePolku, QStringLiteral("symbolinen linkki, jota ei seurata")});
                continue;
            }
            if (f.isDir()) {
                // The backup's own target and the kept copies stay out.
                if (!ohitetaanKansio(f)) alikansiot.append(f);
                continue;
            }
            if (!f.isFile()) {
                tulos.kopioimattomat.append({f.filePath(), kohdePolku, QStringLiteral("ei tavallinen tiedosto")});
                continue;
            }
            // A lock's side file is the lock's own (its holder's, while it
            // runs): never copied, and no other file may take its name. The
            // printouts' work files are made anew by their next run.
            if (ohitetaanTiedosto(f, suodatetaan)) continue;
            // A file the user may not read (a link to another company's
            // period, a file whose company cannot be told) is left and listed
            // like any other file not copied; the rest goes on.
            try {
                TarkistettuLuettava(f.filePath());
            } catch (const Kielto& k) {
                tulos.kopioimattomat.append({f.filePath(), kohdePolku, k.viesti});
                continue;
            }
            try {
                KopioiYksiTiedosto(f.filePath(), kohdePolku, [&](qint64 tehty, qint64) {
                    return Edisty(edistys, ennen + tehty, std::max(kaikki, ennen + tehty));
                });
                ++tulos.tiedostoja;
                tulos.tavuja += f.size();
            } catch (const Kielto&) {
                throw;  // a refusal ends the copy, it is no file left for later
            } catch (const Virhe& v) {
                if (v.numero == virhe::Keskeytetty) throw;  // the user's stop ends the copy
                // No room on the target: the copy did not complete.
                if (v.numero == virhe::LevyTaynna) tulos.kesken = true;
                tulos.kopioimattomat.append({f.filePath(), kohdePolku, v.viesti});
            }
            ennen += f.size();
            if (!Edisty(edistys, ennen, std::max(kaikki, ennen)))
                throw Virhe(virhe::Keskeytetty, QStringLiteral("Kopiointi keskeytettiin."));
        }
        for (const QFileInfo& f : alikansiot)
            kansio(f.filePath(), kohde + QLatin1Char('/') + f.fileName());
    }
};

QString juurenNimi(const QString& juuri)
{
    const QString j = IlmanLoppuviivoja(juuri);
    if (j.size() < 2)
        return gVKProjekti;
    return QFileInfo(j).fileName();
}

// The temporaries of the folder `kansio` and of the folders under it that
// no running copy owns (links are not followed).
void siivoaValiaikaisetPuusta(const QString& kansio)
{
    SiivoaOrvotValiaikaiset(kansio);
    for (const QFileInfo& ali : QDir(kansio).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden))
        siivoaValiaikaisetPuusta(ali.absoluteFilePath());
}

// What killed exit copies of this company left in the backup tree: the
// work folders of month copies beside each month's and each day's copy of
// this data root ("<varmuus>/<yyyyMM or dd>/<root>/~<company>-kesken-…"),
// and the temporaries of a day's copy, which is written file by file in its
// place ("<varmuus>/<dd>/<root>/<company>/…/~<name>.….tmp"); not only
// today's, since a later month never builds in an earlier one's folder, nor
// a later day in an earlier day's. Those a running copy owns stay. Clearing
// is no part of the copy: what cannot be cleared is left for the next exit.
void siivoaKeskenJaaneet(const QString& varmuuskansio, const QString& juuri, const QString& yritys)
{
    const QString yrityksenNimi = QFileInfo(yritys).fileName();
    const QStringList kuvio{TyokansionEtuliite(yrityksenNimi) + QLatin1Char('*')};
    static const QRegularExpression paiva(QStringLiteral("^[0-9]{2}$"));
    const QString nimi = juurenNimi(juuri);
    for (const QFileInfo& aika : QDir(IlmanLoppuviivoja(varmuuskansio)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QFileInfo kansio(aika.absoluteFilePath() + QLatin1Char('/') + nimi);
        if (!kansio.isDir() || kansio.isSymLink()) continue;
        try {
            SiivoaOrvot(kansio.absoluteFilePath(), kuvio);
            const QFileInfo paivanKopio(kansio.absoluteFilePath() + QLatin1Char('/') + yrityksenNimi);
            if (paiva.match(aika.fileName()).hasMatch() && paivanKopio.isDir() && !paivanKopio.isSymLink())
                siivoaValiaikaisetPuusta(paivanKopio.absoluteFilePath());
        } catch (const Virhe&) {
        }
    }
}

}  // namespace

int KorvattujaSailytetaan()
{
    bool ok = false;
    const int n = LuePerustieto(QStringLiteral("yleinen"), kKorvattujaKopioitaAvain).trimmed().toInt(&ok);
    if (!ok) return kKorvattujaKopioitaOletus;
    return std::max(n, 1);
}

QString KorvaaKopiolla(const QString& lahde, const QString& kohde)
{
    return KorvaaSailyttaen(KopioiValiaikaiseksi(lahde, kohde), kohde, KorvattujaSailytetaan());
}

bool TeeTietokantaPaikalleen(const QString& kohde, bool korvaa, const std::function<void(Tietokanta&)>& tee)
{
    const QFileInfo paikka(TarkistettuKirjoituskohde(kohde));
    // What a killed run left beside it goes first.
    SiivoaOrvotValiaikaiset(paikka.absolutePath());
    try {
        OmaValiaikainen tmp(paikka.absolutePath(), QStringLiteral("~") + paikka.fileName() + QLatin1Char('.'), QStringLiteral(".tmp"));
        {
            auto db = Tietokanta::Luo(tmp.Polku());
            tee(*db);
            db->Sulje();
        }
        if (!korvaa) return tmp.OtaNimi(paikka.filePath(), QStringLiteral("Tiedostoa ei voi luoda: ") + kohde);
        KorvaaSailyttaen(std::move(tmp), kohde, KorvattujaSailytetaan());
        return true;
    } catch (const Virhe& v) {
        // The engine's full disk names its statement and the temporary: the
        // user is told the file.
        if (v.numero == virhe::LevyTaynna) throw TaysiLevy(kohde);
        throw;
    }
}

void KopioiYksiTiedosto(const QString& lahde, const QString& kohde, const Tavuedistys& edistys)
{
    TarkistettuLuettava(lahde);  // the source is read: judged before anything is opened
    YksityinenLuonti yksityinen;
    if (OnkoTietokantatiedosto(lahde)) {
        std::unique_ptr<Tietokanta> db;
        try {
            db = Tietokanta::Avaa(lahde, true);
        } catch (const Virhe& v) {
            if (v.numero != virhe::EiTietokanta)
                throw;
        }
        if (db) {
            try {
                db->KopioiTiedostoon(kohde, edistys);
            } catch (const Virhe& v) {
                // The engine's full disk names its temporary: the file is told.
                if (v.numero == virhe::LevyTaynna) throw TaysiLevyTiedostolle(v, kohde);
                throw;
            }
            TeeYksityiseksi(kohde);
            return;
        }
    }
    KopioiTiedostoksi(lahde, kohde, Olemassaoleva::Korvataan, edistys);
    TeeYksityiseksi(kohde);
}

void se_LuoHaketKopTstot(const QString& lahde, const QString& kohde, const QString& suodatinKansio,
                         const QString& sailytettava, const QString& paate, KopiointiTulos& tulos,
                         const AjonEdistys& edistys)
{
    const QString l = IlmanLoppuviivoja(lahde), k = IlmanLoppuviivoja(kohde);
    // The folders made on the way to the target are private too.
    YksityinenLuonti yksityinen;
    LuoKansiot(k);
    const QString lahdeKan = QFileInfo(l).canonicalFilePath(), kohdeKan = QFileInfo(k).canonicalFilePath();
    if (onSisalla(lahdeKan, kohdeKan))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Varmuuskopion kohde ei voi olla kopioitavan kansion yläkansio: ") + k);
    Kavely kavely{suodatinKansio, sailytettava, paate, onSisalla(kohdeKan, lahdeKan) ? kohdeKan : QString(), tulos, edistys};
    if (edistys) {
        kavely.kaikki = kavely.koko(l);
        if (!Edisty(edistys, 0, kavely.kaikki)) throw Virhe(virhe::Keskeytetty, QStringLiteral("Kopiointi keskeytettiin."));
    }
    kavely.kansio(l, k);
}

QString AutomaattisenKuukausikohde(const QString& varmuuskansio, const QString& juuri, const QString& yrityskansio,
                                   const QDate& paiva)
{
    return IlmanLoppuviivoja(varmuuskansio) + QLatin1Char('/') + paiva.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') +
           juurenNimi(juuri) + QLatin1Char('/') + QFileInfo(IlmanLoppuviivoja(yrityskansio)).fileName();
}

QString AutomaattisenPaivakohde(const QString& varmuuskansio, const QString& juuri, const QString& yrityskansio,
                                const QDate& paiva)
{
    return IlmanLoppuviivoja(varmuuskansio) + QLatin1Char('/') + paiva.toString(QStringLiteral("dd")) + QLatin1Char('/') +
           juurenNimi(juuri) + QLatin1Char('/') + QFileInfo(IlmanLoppuviivoja(yrityskansio)).fileName();
}

QString KirjoitaKopioimattomat(const QString& kansio, const QList<Kopioimaton>& lista)
{
    if (lista.isEmpty())
        return QString();
    const QString polku = IlmanLoppuviivoja(kansio) + QStringLiteral("/loput.txt");
    // A text file of the program: the Windows code page and CR LF, as the
    // viewers read it; put in place whole.
    QStringList rivit = {QStringLiteral("Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja. Voit kopioida ne käsin"),
                         QStringLiteral("tai tekemällä uuden varmuuskopion, kun Tamlor-ohjelma on suljettu."),
                         QStringLiteral("Kullakin rivillä: lähde, kohde ja syy sarkaimin erotettuina."), QString()};
    for (const Kopioimaton& k : lista)
        rivit << k.lahde + QLatin1Char('\t') + k.kohde + QLatin1Char('\t') + k.syy;
    KirjoitaRivit(polku, rivit);
    return polku;
}

AutomaattinenTulos TeeAutomaattinenVarmuuskopio(bool paalla, const QString& varmuuskansio, const QDate& paiva,
                                                const AjonEdistys& edistys)
{
    AutomaattinenTulos t;
    if (!paalla || varmuuskansio.trimmed().isEmpty() || gTyoKansio.isEmpty())
        return t;
    const QString yritys = IlmanLoppuviivoja(gTyoKansio);
    const QString kuukausi = AutomaattisenKuukausikohde(varmuuskansio, gJuurenPolku, yritys, paiva);
    YksityinenLuonti yksityinen;
    siivoaKeskenJaaneet(varmuuskansio, gJuurenPolku, yritys);
    if (!QFileInfo::exists(kuukausi)) {
        // Built in a work folder beside its place, owned by this running copy
        // and renamed when whole: a killed run's work folder goes with the
        // next run, another running copy's stays.
        const QFileInfo kf(kuukausi);
        const QString etuliite = TyokansionEtuliite(kf.fileName());
        LuoKansiot(kf.absolutePath());
        OmaTyokansio kesken(kf.absolutePath(), etuliite);
        const QString tyo = kesken.path();
        {
            // The files reach the disk together, once the tree is whole,
            // before the folder takes its name (a stop or a full disk flushes
            // nothing: the work folder goes).
            KoottuSynkronointi yhdessa;
            se_LuoHaketKopTstot(yritys, tyo, QString(), QString(), QString(), t.kopiointi, edistys);
            if (!t.kopiointi.kesken) yhdessa.Synkronoi();
        }
        // The list names the final place, also in its reasons (a full disk
        // names the file that could not be written).
        for (Kopioimaton& k : t.kopiointi.kopioimattomat) {
            if (k.kohde.startsWith(tyo)) k.kohde = kuukausi + k.kohde.mid(tyo.size());
            k.syy.replace(tyo, kuukausi);
        }
        if (t.kopiointi.kesken) {
            // A copy that did not complete (a full disk) takes no month
            // folder: the month's copy is written once, so the next exit
            // makes it. The work folder goes; the list tells what was left.
            t.loput = KirjoitaKopioimattomat(yritys, t.kopiointi.kopioimattomat);
            return t;
        }
        if (kesken.OtaNimi(kuukausi)) {
            t.kohde = kuukausi;
        } else {
            // Another running copy put the month's copy in place meanwhile:
            // this one is the day's.
            t.kopiointi = {};
            t.kohde = AutomaattisenPaivakohde(varmuuskansio, gJuurenPolku, yritys, paiva);
            se_LuoHaketKopTstot(yritys, t.kohde, QString(), QString(), QString(), t.kopiointi, edistys);
        }
    } else {
        t.kohde = AutomaattisenPaivakohde(varmuuskansio, gJuurenPolku, yritys, paiva);
        se_LuoHaketKopTstot(yritys, t.kohde, QString(), QString(), QString(), t.kopiointi, edistys);
    }
    t.tehty = true;
    t.loput = KirjoitaKopioimattomat(yritys, t.kopiointi.kopioimattomat);
    return t;
}

bool VarmuuskopiointiAutomaattisesti(bool paalla, const QString& varmuuskansio, const AjonEdistys& edistys)
{
    if (!paalla || varmuuskansio.trimmed().isEmpty())
        return true;
    AutomaattinenTulos tulos;
    bool keskeytetty = false;
    Suojaa(7489, QStringLiteral("DedeZivYht2"), QStringLiteral("VarmuuskopiointiAutomaattisesti"), [&] {
        try {
            tulos = TeeAutomaattinenVarmuuskopio(paalla, varmuuskansio, QDate::currentDate(), edistys);
        } catch (const Virhe& v) {
            if (v.numero != virhe::Keskeytetty) throw;
            keskeytetty = true;  // the user's stop: he knows the copy was not made
        }
    });
    if (!tulos.loput.isEmpty())
        se_AvaaMuistioon(tulos.loput);
    return !keskeytetty;
}
