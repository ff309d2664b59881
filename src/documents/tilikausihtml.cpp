#include "documents/tilikausihtml.h"

#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/html.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tukityokalut.h"
#include "documents/tileittain.h"
#include "journal/istunto.h"
#include "journal/pvkpaloittain.h"
#include "ledger/paakirja.h"
#include "ledger/tilirivivarasto.h"
#include "ledger/vuodenpk.h"
#include "output/muuttuikesken.h"
#include "output/ruutuajo.h"
#include "output/sivulohkot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/luovutus.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tptaulukko.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"
#include "vat/pvkloppu.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

QString K(const char* t) { return HtmlTeksti(KielellePap(QString::fromUtf8(t))); }

const QString kNbsp = QStringLiteral("&nbsp;");

// The user stopped the report: unwinds to the report's start, dropping the
// unfinished file with its writer.
struct Keskeytys {};

// One step of work of the section under way, for the caller's progress
// counter, which may stop the report.
struct Askel {
    const std::function<bool(TilikausiHtmlOsio)>& f;
    TilikausiHtmlOsio osio = TilikausiHtmlOsio::Tilinpaatos;
    void operator()() const
    {
        if (f && !f(osio)) throw Keskeytys{};
    }
    void Alkaa(TilikausiHtmlOsio o)
    {
        osio = o;
        (*this)();
    }
};

// The page's lines, handed on one by one (a line may hold line ends of its
// own), as text or as their bytes in the file (Tavuina).
struct Kirjoittaja {
    const std::function<void(const QString&)>& rivi;
    const std::function<void(QByteArrayView)>& tavut;
    void Tavuina(QByteArrayView t) { tavut(t); }
    Kirjoittaja& operator<<(const QString& r)
    {
        rivi(r);
        return *this;
    }
    Kirjoittaja& operator<<(const QStringList& rivit)
    {
        for (const QString& r : rivit) rivi(r);
        return *this;
    }
};

// The flags an earlier income-statement-only printout may have left: the
// report always shows both statements whole.
struct VainTslNollana {
    int vainTsl = gVainTsl, vainTase = gVainTase;
    VainTslNollana() { gVainTsl = 0; gVainTase = 0; }
    ~VainTslNollana() { gVainTsl = vainTsl; gVainTase = vainTase; }
};

// A line's bytes in the file as Tekstikirjoittaja::Rivi writes its text
// (without the line end) into `kohde`; false when the text has a line feed
// without its carriage return, which the writer itself completes.
bool RivinTavut(QByteArray& kohde, QStringView teksti)
{
    kohde.resize(0);
    KoodaaPeraan(kohde, teksti, Koodisivu::Windows1252);
    const char* alku = kohde.constData();
    const char* loppu = alku + kohde.size();
    for (const char* p = alku; (p = static_cast<const char*>(std::memchr(p, '\n', size_t(loppu - p)))); ++p)
        if (p == alku || p[-1] != '\r') return false;
    return true;
}

// The last row key of each journal when the report begins (none: empty):
// the journal and the ledger show the rows present then, whatever is
// appended while the report is written (the ledger's openings are read then
// too; its other figures are those of the rows it lists).
using Viimeiset = QHash<QString, std::optional<qint64>>;

Viimeiset ViimeisetAvaimet(Tietokanta& db, const std::vector<VuodenPkKuukausi>& kuukaudet)
{
    Viimeiset v;
    for (const VuodenPkKuukausi& kk : kuukaudet)
        v.insert(kk.taulu, PvkPaloittain::ViimeinenAvain(db, kk.taulu));
    return v;
}

// Walks a journal's rows up to `viimeinen` in stored order with their
// fields as values, slice by slice. On a worker's own connection (`edelle`)
// each slice's rows are read ahead on a helper thread while the caller
// works. A row without a voucher number is voucher 0 (its cell stays empty).
bool KayRivitLapi(Tietokanta& db, const QString& taulu, std::optional<qint64> viimeinen, bool edelle,
                  const std::function<bool(const PvkTulosteRivi&)>& f)
{
    if (!viimeinen) return true;
    PvkTulosteRivi r;
    // The previous row's voucher number and type, trimmed, as UTF-8.
    std::string edNro, edLaji, nro, laji;
    bool eka = true;
    PvkPaloittain palat(db,
                        QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                                       "Selite2, Debet, Kredit, Summa, %1")
                            .arg(Lainaa(kRivijarjestys)),
                        taulu, edelle, 0, viimeinen);
    while (palat.Seuraava()) {
        const Lukija& l = palat.Rivi();
        TrimmattuUtf8(l.Utf8(0), nro);
        if (nro.empty()) nro = "0";
        TrimmattuUtf8(l.Utf8(2), laji);
        r.uusiTosite = !eka && (nro != edNro || laji != edLaji);
        eka = false;
        std::swap(edNro, nro);
        std::swap(edLaji, laji);
        for (int i = 0; i < 10; ++i) r.kentat[i] = l.Arvo(i);
        r.lukija = &l;
        if (!f(r)) return true;
    }
    return true;
}

// ---- Statements -------------------------------------------------------

QString Sisennys(const QString& teksti) { return kNbsp.repeated(4 * tahtienMaara(teksti)); }
bool Lihava(const QString& teksti) { return teksti.endsWith(QLatin1String("#b")); }

void Otsikkorivit(Kirjoittaja& l, int sulkevia, const TilikausiHtmlAsetukset& a)
{
    const bool tase = a.taseEnsin ? sulkevia <= 1 : (sulkevia == 1 || sulkevia == 2);
    const QString* o = tase ? a.taseOtsikot : a.tslOtsikot;
    l << QStringLiteral("<TR><TD>&nbsp;</TD></TR><TR><TD>&nbsp;</TD></TR>") << QStringLiteral("<TR>")
      << QStringLiteral("<TD></TD>") << QStringLiteral("<TD></TD>");
    for (int i = 0; i < 2; ++i) l << QStringLiteral("<TD ALIGN=RIGHT><B>") + HtmlTeksti(o[i]) + QStringLiteral("</B></TD>");
    l << QStringLiteral("</TR>");
}

void TpTaulukkoHtml(Kirjoittaja& l, TpRunko& runko, TpTaulukko& t, int R, int L, int kausia,
                    const TilikausiHtmlAsetukset& a, const Askel& askel)
{
    TpNollaAsetukset na = TpNollaAsetuksetTiedostoista();
    na.taseEnsin = a.taseEnsin;
    PoistaNollarivitTP(runko, t, R, L, kausia, na);
    R = MaxRivejaVainTaseTsl(runko, R);
    l << QStringLiteral("<TABLE>");
    int sulkevia = 0;
    for (int i = 1; i <= R; ++i) {
        askel();
        const QString tyyppi = runko[i].Kerroin.trimmed();
        if (tyyppi.startsWith(QLatin1String("===")) || tyyppi == QLatin1String("tase alkaa")) ++sulkevia;
        if (i == 1 || tyyppi == QLatin1String("sivunvaihto")) Otsikkorivit(l, sulkevia, a);
        if (tyyppi.startsWith(QLatin1String("---")) || tyyppi.startsWith(QLatin1String("==="))) {
            const QString viiva = tyyppi.startsWith(QLatin1String("---")) ? QStringLiteral("_____________")
                                                                         : QStringLiteral("=============");
            l << QStringLiteral("<TR>") << QStringLiteral("<TD></TD>") << QStringLiteral("<TD></TD>");
            for (int k = 0; k < kausia; ++k) l << QStringLiteral("<TD ALIGN=RIGHT>") + viiva + QStringLiteral("</TD>");
            l << QStringLiteral("</TR>");
            continue;
        }
        const QString teksti = runko[i].Teksti;
        const QString sis = Sisennys(teksti);
        const QString nimi = HtmlTeksti(ilmanTahtia(teksti));
        const bool lihava = Lihava(teksti);
        bool tyhja = true;
        for (int c = 1; c <= t.Sarakkeita(); ++c)
            if (!t(i, c).isEmpty()) tyhja = false;
        if (tyhja) {
            l << QStringLiteral("<TR>")
              << (lihava ? QStringLiteral("<TD><B>") + sis + nimi + QStringLiteral("</B></TD>")
                         : QStringLiteral("<TD>") + sis + nimi + QStringLiteral("</TD>"))
              << QStringLiteral("</TR>");
            continue;
        }
        bool ensimmainen = true;
        for (int j = 1; j <= L - 1; ++j) {
            bool on = false;
            for (int k = 0; k < kausia; ++k)
                if (!t(i, j + k * (L - 1)).isEmpty()) on = true;
            if (!on) continue;
            l << QStringLiteral("<TR>");
            if (ensimmainen) {
                const QString selko = ilmanTahtia(teksti);
                const int tyhjaKohta = selko.indexOf(QLatin1Char(' '));
                const QString w = tyhjaKohta < 0 ? selko : selko.left(tyhjaKohta);
                bool numero = false;
                const double arvo = w.toDouble(&numero);
                if (numero && arvo > 0) {
                    const QString loput = tyhjaKohta < 0 ? QString() : HtmlTeksti(selko.mid(tyhjaKohta + 1));
                    const QString hw = HtmlTeksti(w);
                    if (lihava) l << QStringLiteral("<!-- kommentti bold  -->");
                    l << QStringLiteral("<TD>") + sis + QStringLiteral("<A HREF=\"#") + hw +
                             QStringLiteral("\" NAME=\"pitk") + hw + QStringLiteral("\">") + hw +
                             (lihava ? QStringLiteral("</A> &nbsp; <B>") + loput + QStringLiteral("</B></TD>")
                                     : QStringLiteral("</A> &nbsp; ") + loput + QStringLiteral("</TD>"));
                } else {
                    l << QStringLiteral("<TD>") + sis + nimi + QStringLiteral("</TD>");
                }
                ensimmainen = false;
            } else {
                // The subtotal's label: its group heading, unless that is the frame's first row.
                int y = i;
                while (y > 1 && runko.Taso(y) != L - j + 1) --y;
                if (y > 1) {
                    const QString yt = runko[y].Teksti;
                    l << (lihava ? QStringLiteral("<TD><B>") : QStringLiteral("<TD>")) + Sisennys(yt) +
                             HtmlTeksti(ilmanTahtia(yt)) + QStringLiteral(" ") + HtmlTeksti(a.yhteensaSana) +
                             (lihava ? QStringLiteral("</B></TD>") : QStringLiteral("</TD>"));
                }
            }
            l << QStringLiteral("<TD></TD>");
            for (int k = 0; k < kausia; ++k)
                l << QStringLiteral("<TD ALIGN=RIGHT>") + HtmlTeksti(t(i, j + k * (L - 1))) + QStringLiteral("</TD>");
            l << QStringLiteral("</TR>");
        }
    }
    l << QStringLiteral("</TABLE>");
}

void TpTileittainHtml(Kirjoittaja& l, Tietokanta& db, const TilikausiHtmlAsetukset& a, bool tileittain,
                      const Askel& askel)
{
    std::unique_ptr<Tietokanta> edellinen;
    if (!a.edellinenKausi.isEmpty() && QFileInfo(a.edellinenKausi).isFile())
        edellinen = Tietokanta::Avaa(a.edellinenKausi, true);
    const int kausia = edellinen ? 2 : 1;
    TpRunko runko = LueTpRunko(a.runko);
    if (tileittain) {
        // Both periods' accounts, each once, in text order, the first name kept.
        std::map<QString, QString> kaikki;
        for (const TiliJaNimi& t : ApuTpTkaLisaa(db)) kaikki.emplace(t.numero, t.nimi);
        if (edellinen)
            for (const TiliJaNimi& t : ApuTpTkaLisaa(*edellinen)) kaikki.emplace(t.numero, t.nimi);
        QList<TiliJaNimi> tilit;
        for (const auto& [n, nimi] : kaikki) tilit.push_back({n, nimi});
        runko = TileittainLaajennettu(runko, tilit, int(tilit.size()) + 1000);
    }
    const int R = runko.R, L = runko.L;
    if (L < 2) throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!"));
    TpTaulukko t(R, (L - 1) * kausia);
    Tietokanta* kannat[2] = {&db, edellinen.get()};
    for (int k = 0; k < kausia; ++k) {
        TpTilit luvut = TpTilit::Lataa(*kannat[k]);
        if (!LaskeTpLuvutMoneenSaraan(runko, t, luvut, R, L, k * (L - 1) + 1, 0, luvut.Kuukausia()))
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilinpäätöksen laskenta keskeytyi."));
    }
    TpTaulukkoHtml(l, runko, t, R, L, kausia, a, askel);
}

// ---- Journal row ----------------------------------------------------------

QString Pieni(const QString& t) { return QStringLiteral("<FONT SIZE=-1>") + t + QStringLiteral("</FONT>"); }
const QStringList kValirivi = {QStringLiteral("<TR>"), QStringLiteral("<TD>"), kNbsp, QStringLiteral("</TD>"),
                               QStringLiteral("</TR>")};

// One journal row's lines as the journal section writes them (without the
// last line end): the voucher separator before a new voucher, the row's
// cells in field order, the voucher number with its anchor and link.
struct PvkRivinHtml {
    const PvkSarakkeet s;
    const bool eiTosnoLinkkia;
    const VuodenPkHtmlLinkit::Sijainti sijainti;
    VuodenPkHtmlLinkit pdfLinkit;
    const Tositevali vali;
    const QString valiriviTeksti;
    HtmlTiedostot tiedostot;

    PvkRivinHtml(const PvkSarakkeet& sarakkeet, const TilikausiHtmlAsetukset& a, const QString& polku)
        : s(sarakkeet), eiTosnoLinkkia(a.eiTosnoLinkkiaPvk), sijainti(a.linkit.sijainti), pdfLinkit(a.linkit),
          vali(LueTositevali()),
          valiriviTeksti(kValirivi.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
          tiedostot(QFileInfo(polku).absolutePath())
    {
        // In the journal a voucher number links to its file, never to the journal itself.
        pdfLinkit.tosnoLinkkiPvk = false;
    }

    // `kentat`: the row's fields 0..9.
    void operator()(QString& rivi, const QVariant* kentat, bool uusiTosite, int kuukausi)
    {
        rivi.resize(0);
        const auto solu = [&](QLatin1StringView alku, const QString& sisalto) {
            rivi += alku;
            rivi += QLatin1String("<FONT SIZE=-1>");
            rivi += sisalto;
            rivi += QLatin1String("</FONT></TD>\r\n");
        };
        if (uusiTosite && vali != Tositevali::EiMitaan) rivi += valiriviTeksti;
        rivi += QLatin1String("<TR>\r\n");
        const auto teksti = [&](int i) { return kentat[i].isNull() ? QString() : kentat[i].toString(); };
        for (int i = 0; i < 10; ++i) {
            if (!s[i].nakyvissa) continue;
            // The amount's cell is made from its value, not its text.
            const QString t = i == 9 ? QString() : teksti(i);
            if (i == 0) {
                rivi += QLatin1String("<TD>\r\n");
                const QString nro = t.trimmed(), pvm = teksti(1).trimmed();
                if (!nro.isEmpty() && !pvm.isEmpty()) {
                    // The anchor "number-date", the date's dots as dashes (no
                    // character's HTML form holds a dot).
                    rivi += QLatin1String("<A NAME=\"");
                    rivi += HtmlTeksti(nro);
                    rivi += QLatin1Char('-');
                    const qsizetype paiva = rivi.size();
                    rivi += HtmlTeksti(pvm);
                    for (qsizetype k = paiva; k < rivi.size(); ++k)
                        if (rivi[k] == QLatin1Char('.')) rivi[k] = QLatin1Char('-');
                    rivi += QLatin1String("\"></a>\r\n");
                }
                rivi += QLatin1String("<FONT SIZE=-1>");
                if (nro.isEmpty() || eiTosnoLinkkia || sijainti == VuodenPkHtmlLinkit::Sijainti::Ei)
                    rivi += HtmlTeksti(nro);
                else
                    LisaaVuodenPkTositeSoluHtml(rivi, t, teksti(1), teksti(2), kuukausi, &pdfLinkit);
                rivi += QLatin1String("</FONT></TD>\r\n");
            } else if (i == 9) {
                solu(QLatin1StringView("<TD ALIGN=RIGHT>"),
                     kentat[9].isNull() ? QString() : PvkSummaTeksti(SentitSuoraan(SoluEuroina(kentat[9]))));
            } else if ((i == 4 || i == 6) && !t.isEmpty()) {
                solu(QLatin1StringView("<TD>"), VuodenPkLaskuSoluHtml(t, kuukausi, tiedostot, &pdfLinkit));
            } else if ((i == 7 || i == 8) && PvkTiliSolu(kentat[i])) {
                const QString h = HtmlTeksti(t.trimmed());
                rivi += QLatin1String("<TD><FONT SIZE=-1><a style=\"text-decoration:none; color:black\" href=\"#");
                rivi += h;
                rivi += QLatin1String("\">");
                rivi += h;
                rivi += QLatin1String("</a></FONT></TD>\r\n");
            } else {
                solu(QLatin1StringView("<TD>"), HtmlTeksti(t));
            }
        }
        rivi += QLatin1String("</TR>");
    }
};

// ---- Ledger rows ----------------------------------------------------------

// The journals' rows made into text on two threads of their own while the
// reading thread reads on and writes: the reader hands over the rows' fields
// in batches (a few at a time, so memory stays bounded) to both; one makes
// each row's journal lines, handed back in order for the reader to write
// (Kirjoita, Tasaa), the other its ledger cells, kept under each listed
// account it posts to, month by month, with its sign under that account, in
// a TilienRivivarasto (memory within its budget, the rest in a work file
// that goes with it), its amount added to that account's month sums. The
// ledger is written from the kept text once every batch is done (Valmis),
// each account's figures from the sums of the rows kept under it, so that
// they are those of the rows listed also when another workstation saved
// while the report was read.
class PaakirjanRivit {
public:
    struct Tili {
        QString numero, nimi;
        qint64 alkusaldo = 0;  // before the ledger's first month, from the columns
    };

    PaakirjanRivit(Tietokanta& db, const std::vector<VuodenPkKuukausi>& kaikki, const PvkSarakkeet& s,
                   const TilikausiHtmlAsetukset& a, const QString& polku)
        : varasto_(QFileInfo(db.Polku()).absolutePath()), s_(s), linkit_(a.linkit),
          tiedostot_(QFileInfo(polku).absolutePath()), pvkRivi_(s, a, polku),
          viimeiset_(ViimeisetAvaimet(db, kaikki))
    {
        if (!kaikki.empty()) Lue(db, kaikki);
        pvkTekija_.Aloita([this] { TeePvk(); });
        pkTekija_.Aloita([this] { TeePk(); });
    }
    ~PaakirjanRivit() { Lopeta(); }
    PaakirjanRivit(const PaakirjanRivit&) = delete;
    PaakirjanRivit& operator=(const PaakirjanRivit&) = delete;

    const std::vector<Tili>& Tilit() const { return tilit_; }
    const std::vector<VuodenPkKuukausi>& Kuukaudet() const { return kuut_; }
    // The journal's last row key when the report began.
    std::optional<qint64> Viimeinen(const QString& taulu) const { return viimeiset_.value(taulu); }

private:
    // The ledger's months and its accounts with their figures.
    void Lue(Tietokanta& db, const std::vector<VuodenPkKuukausi>& kaikki)
    {
        const int ensimmainen = kaikki.front().numero, viimeinen = kaikki.back().numero;
        kuut_ = VuodenPkJaksonKuukaudet(db, ensimmainen, viimeinen);
        VuodenPkKayTilienLuvut(db, ensimmainen, viimeinen, [&](const VuodenPkTili& t) {
            indeksi_.insert(t.numero.trimmed(), quint32(tilit_.size()));
            tilit_.push_back(Tili{t.numero, t.nimi, t.jakso.alkusaldo});
        });
        for (size_t i = 0; i < tilit_.size() * kuut_.size(); ++i) varasto_.UusiRyhma();
        riveja_.assign(tilit_.size() * kuut_.size(), 0);
        sentit_.assign(tilit_.size() * kuut_.size(), Sentit{});
        keratty_.assign(kuut_.size(), false);
    }

public:
    // The ledger month of the journal table, when its rows are still to be gathered.
    std::optional<size_t> Kerattava(const QString& taulu) const
    {
        for (size_t m = 0; m < kuut_.size(); ++m)
            if (!keratty_[m] && kuut_[m].taulu == taulu) return m;
        return std::nullopt;
    }
    void Keratty(size_t m) { keratty_[m] = true; }

    // One row (its fields 0..9): with `pvk` (the journal's serial) its
    // journal lines are made and handed back for Kirjoita; with `kuu` (a
    // ledger month) it is kept for its listed accounts. True when a batch
    // was handed over (lines may then be ready).
    bool Lisaa(const std::array<QVariant, 10>& kentat, bool uusiTosite, std::optional<int> pvk,
               std::optional<size_t> kuu)
    {
        const auto tili = [&](const QVariant& v) -> quint32 {
            if (!kuu || v.isNull()) return 0;
            const auto i = indeksi_.constFind(v.toString().trimmed());
            return i == indeksi_.cend() ? 0 : *i + 1;
        };
        const quint32 d = tili(kentat[kDebet]);
        quint32 k = tili(kentat[kKredit]);
        // One account on both sides: listed once, as a debit, counted on both.
        const bool molemmat = d && k == d;
        if (molemmat) k = 0;
        if (!d && !k && !pvk) return false;
        Raaka(era_, quint32(kuu.value_or(0)));
        Raaka(era_, d);
        Raaka(era_, k);
        Raaka(era_, qint32(pvk.value_or(-1)));
        era_ += char((uusiTosite ? kUusiTosite : 0) | (molemmat ? kMolemmat : 0));
        const size_t pituus = era_.size();
        Raaka(era_, quint32(0));
        for (const QVariant& v : kentat) Pakkaa(era_, v);
        const quint32 n = quint32(era_.size() - pituus - sizeof(quint32));
        std::memcpy(era_.data() + pituus, &n, sizeof n);
        if (era_.size() < kEra) return false;
        Luovuta();
        return true;
    }
    // Writes the journal lines made so far, in order.
    void Kirjoita(Kirjoittaja& l) { KirjoitaValmiit(l, false); }
    // Hands over what is gathered and writes every journal line of it.
    void Tasaa(Kirjoittaja& l)
    {
        Luovuta();
        KirjoitaValmiit(l, true);
    }

    // Months not read with the journal section: each read now, once, in order.
    void KeraaLoput(Tietokanta& db, const Askel& askel, bool edelle)
    {
        for (size_t m = 0; m < kuut_.size(); ++m) {
            if (keratty_[m]) continue;
            KayRivitLapi(db, kuut_[m].taulu, Viimeinen(kuut_[m].taulu), edelle, [&](const PvkTulosteRivi& r) {
                askel();
                Lisaa(r.kentat, false, std::nullopt, m);
                return true;
            });
            keratty_[m] = true;
        }
    }

    // Waits until every row handed over is kept; a failure on the other
    // thread is thrown here.
    void Valmis()
    {
        Luovuta();
        jonoPvk_.Valmis();
        jonoPk_.Valmis();
        // The first failure of either thread is thrown here.
        pvkTekija_.Liity();
        pkTekija_.Liity();
    }

    size_t Riveja(size_t tili, size_t m) const { return riveja_[tili * kuut_.size() + m]; }
    // The debit and credit (cents) of the account's rows of month `m` kept.
    struct Sentit {
        qint64 debet = 0, kredit = 0;
    };
    const Sentit& RivienSentit(size_t tili, size_t m) const { return sentit_[tili * kuut_.size() + m]; }
    // The account's rows of month `m` in stored order, each as `alku`, the
    // row's cells after its opening "<TR><TD>", its sign under the account
    // and `loppu`.
    void Kay(size_t tili, size_t m, QLatin1StringView alku, QLatin1StringView loppu, Kirjoittaja& l)
    {
        varasto_.Kay(tili * kuut_.size() + m, [&](std::string_view t) {
            // Plain ASCII without line feeds, nearly every row, is the file's bytes as kept.
            if (t.front() == kLatin1 && std::all_of(t.begin() + 1, t.end(), [](char c) {
                    return (static_cast<unsigned char>(c) & 0x80) == 0 && c != '\n';
                })) {
                tavut_.assign(alku.data(), size_t(alku.size()));
                tavut_.append(t.data() + 1, t.size() - 1);
                tavut_.append(loppu.data(), size_t(loppu.size()));
                l.Tavuina(QByteArrayView(tavut_.data(), qsizetype(tavut_.size())));
                return true;
            }
            teksti_.resize(0);
            teksti_ += alku;
            if (t.front() == kLatin1)
                teksti_ += QLatin1StringView(t.data() + 1, qsizetype(t.size() - 1));
            else
                PuraRiviteksti(teksti_, t.data() + 1, t.data() + t.size());
            teksti_ += loppu;
            l << teksti_;
            return true;
        });
    }

private:
    enum Laji : char { Tyhja, Teksti, Kokonaisluku, Liukuluku, Tavut };
    // How a row's text is kept: a byte a Latin-1 character, or packed.
    static constexpr char kLatin1 = 'L', kPakattu = 'P';
    static constexpr size_t kEra = size_t(1) << 18;  // bytes of one batch
    static constexpr size_t kEriaJonossa = 4;
    // A row's flags in its batch heading.
    static constexpr char kUusiTosite = 1, kMolemmat = 2;

    // Hands the batch to the other threads, waiting while they have enough to do.
    void Luovuta()
    {
        if (era_.empty()) return;
        auto era = std::make_shared<const std::string>(std::move(era_));
        era_ = std::string();
        era_.reserve(kEra + 4096);
        try {
            jonoPvk_.Anna(era);
            jonoPk_.Anna(era);
        } catch (const LuovutusPysaytetty&) {
            // A thread failed and stopped both: its failure is thrown by
            // Valmis or when its lines are written.
            return;
        }
        ++luovutettu_;
    }
    // The journal lines made of the batches handed over, in order; with
    // `kaikki` waits for every batch.
    void KirjoitaValmiit(Kirjoittaja& l, bool kaikki)
    {
        while (kirjoitettu_ < luovutettu_) {
            std::optional<ValmiitRivit> rivit = kaikki ? valmiit_.Ota() : valmiit_.OtaHeti();
            if (!rivit) {
                if (!kaikki) return;
                // The lines' thread ended early: the other one failed.
                LiityVirheineen();
                return;
            }
            ++kirjoitettu_;
            qsizetype alku = 0;
            for (size_t i = 0; i < rivit->loput.size(); ++i) {
                if (!rivit->tekstit[i].isNull())
                    l << rivit->tekstit[i];
                else
                    l.Tavuina(QByteArrayView(rivit->tavut).sliced(alku, rivit->loput[i] - alku));
                alku = rivit->loput[i];
            }
        }
    }
    // After a failure: both threads end, and the first failure is thrown.
    void LiityVirheineen()
    {
        jonoPvk_.Pysayta();
        jonoPk_.Pysayta();
        pvkTekija_.Liity();
        pkTekija_.Liity();
    }
    void Lopeta()
    {
        jonoPvk_.Pysayta();
        jonoPk_.Pysayta();
        valmiit_.Pysayta();
        for (Saie* t : {&pvkTekija_, &pkTekija_}) {
            t->Hylkaa();
            try {
                t->Liity();
            } catch (...) {
            }
        }
    }
    // A batch's rows: each its heading and its fields.
    struct Otsikko {
        quint32 kuu = 0, debet = 0, kredit = 0, pituus = 0;
        qint32 pvk = -1;
        bool uusiTosite = false, molemmat = false;
    };
    template <class F>
    static void KayEra(const std::string& era, F&& f)
    {
        for (const char* p = era.data(); p < era.data() + era.size();) {
            Otsikko o;
            p = Raaka(p, o.kuu);
            p = Raaka(p, o.debet);
            p = Raaka(p, o.kredit);
            p = Raaka(p, o.pvk);
            o.uusiTosite = (*p & kUusiTosite) != 0;
            o.molemmat = (*p++ & kMolemmat) != 0;
            p = Raaka(p, o.pituus);
            f(o, p);
            p += o.pituus;
        }
    }
    static void PuraKentat(const char* p, PvkRivi& kentat)
    {
        for (int i = 0; i < 10; ++i) p = Pura(p, kentat[i]);
    }
    // A failure on either thread stops both hand-overs, so no side waits
    // for the other; it is thrown on the reading thread (Valmis).
    template <class F>
    void Suojaten(F&& f)
    {
        try {
            f();
        } catch (...) {
            jonoPvk_.Pysayta();
            jonoPk_.Pysayta();
            valmiit_.Valmis();
            throw;
        }
    }
    // One thread makes each row's journal lines, handed back batch by batch.
    void TeePvk()
    {
        Suojaten([&] {
            PvkRivi kentat;
            QString r;
            QByteArray tavut;
            while (const auto e = jonoPvk_.Ota()) {
                const std::shared_ptr<const std::string>& era = *e;
                ValmiitRivit pvkRivit;
                pvkRivit.tavut.reserve(qsizetype(era->size()) * 2);
                KayEra(*era, [&](const Otsikko& o, const char* p) {
                    if (o.pvk < 0) return;
                    PuraKentat(p, kentat);
                    pvkRivi_(r, kentat.data(), o.uusiTosite, o.pvk);
                    // Encoded here, off the writing thread; a line the
                    // writer must complete goes to it as text.
                    if (RivinTavut(tavut, r)) {
                        pvkRivit.tavut += tavut;
                        pvkRivit.tekstit.emplace_back();
                    } else {
                        pvkRivit.tekstit.push_back(r);
                    }
                    pvkRivit.loput.push_back(pvkRivit.tavut.size());
                });
                valmiit_.Anna(std::move(pvkRivit));
            }
            valmiit_.Valmis();
        });
    }
    // The other makes each row's ledger cells and keeps them under its accounts.
    void TeePk()
    {
        Suojaten([&] {
            PvkRivi kentat;
            QString rivi;
            std::string tiivis;
            while (const auto e = jonoPk_.Ota()) {
                const std::shared_ptr<const std::string>& era = *e;
                KayEra(*era, [&](const Otsikko& o, const char* p) {
                    if (!o.debet && !o.kredit) return;
                    PuraKentat(p, kentat);
                    rivi.resize(0);
                    LisaaVuodenPkTositeriviHtml(rivi, s_, kentat, kuut_[o.kuu].numero, tiedostot_, &linkit_);
                    // Nearly always plain Latin-1, kept a byte a character.
                    if (QtPrivate::isLatin1(rivi)) {
                        tiivis.resize(size_t(rivi.size()) + 1);
                        tiivis[0] = kLatin1;
                        const char16_t* u = reinterpret_cast<const char16_t*>(rivi.constData());
                        for (qsizetype i = 0; i < rivi.size(); ++i) tiivis[size_t(i) + 1] = char(u[i]);
                    } else {
                        tiivis.assign(1, kPakattu);
                        PakkaaRiviteksti(tiivis, rivi);
                    }
                    const qint64 sentit = SentitKaksDes(SoluEuroina(kentat[kSumma]));
                    if (o.debet) {
                        Pida(o.debet - 1, o.kuu, tiivis, '+');
                        Sentit& d = sentit_[(o.debet - 1) * kuut_.size() + o.kuu];
                        d.debet += sentit;
                        if (o.molemmat) d.kredit += sentit;
                    }
                    if (o.kredit) {
                        Pida(o.kredit - 1, o.kuu, tiivis, '-');
                        sentit_[(o.kredit - 1) * kuut_.size() + o.kuu].kredit += sentit;
                    }
                });
            }
        });
    }
    // The row's text with its sign as its last character (a plain
    // character stands as itself in either form).
    void Pida(size_t tili, size_t m, std::string& tiivis, char merkki)
    {
        tiivis += merkki;
        const size_t ryhma = tili * kuut_.size() + m;
        varasto_.Lisaa(ryhma, tiivis);
        tiivis.pop_back();
        ++riveja_[ryhma];
    }
    template <class T>
    static void Raaka(std::string& v, const T& x)
    {
        v.append(reinterpret_cast<const char*>(&x), sizeof x);
    }
    template <class T>
    static const char* Raaka(const char* p, T& x)
    {
        std::memcpy(&x, p, sizeof x);
        return p + sizeof x;
    }
    // A field as its kind and value, so it comes back exactly as it was read
    // (a text as its UTF-16 units).
    static void Pakkaa(std::string& v, const QVariant& x)
    {
        switch (x.typeId()) {
        case QMetaType::UnknownType: v += char(Tyhja); return;
        case QMetaType::QString: {
            const QString t = x.toString();
            v += char(Teksti);
            Raaka(v, quint32(t.size()));
            v.append(reinterpret_cast<const char*>(t.constData()), size_t(t.size()) * sizeof(QChar));
            return;
        }
        case QMetaType::LongLong: v += char(Kokonaisluku); Raaka(v, x.toLongLong()); return;
        case QMetaType::Double: v += char(Liukuluku); Raaka(v, x.toDouble()); return;
        default: {
            const QByteArray b = x.toByteArray();
            v += char(Tavut);
            Raaka(v, quint32(b.size()));
            v.append(b.constData(), size_t(b.size()));
        }
        }
    }
    static const char* Pura(const char* p, QVariant& x)
    {
        switch (Laji(*p++)) {
        case Tyhja: x = QVariant(); return p;
        case Teksti: {
            quint32 n = 0;
            p = Raaka(p, n);
            QString t(qsizetype(n), Qt::Uninitialized);
            std::memcpy(t.data(), p, size_t(n) * sizeof(QChar));
            x = std::move(t);
            return p + size_t(n) * sizeof(QChar);
        }
        case Kokonaisluku: {
            qlonglong i = 0;
            p = Raaka(p, i);
            x = i;
            return p;
        }
        case Liukuluku: {
            double d = 0;
            p = Raaka(p, d);
            x = d;
            return p;
        }
        case Tavut: {
            quint32 n = 0;
            p = Raaka(p, n);
            x = QByteArray(p, qsizetype(n));
            return p + n;
        }
        }
        return p;
    }

    TilienRivivarasto varasto_;
    const PvkSarakkeet s_;
    const VuodenPkHtmlLinkit linkit_;
    HtmlTiedostot tiedostot_;  // used by the ledger cells' thread only
    std::vector<VuodenPkKuukausi> kuut_;
    std::vector<Tili> tilit_;
    QHash<QString, quint32> indeksi_;  // an account number trimmed -> its place in tilit_
    std::vector<quint32> riveja_;      // rows of each account and month
    std::vector<Sentit> sentit_;       // their sums; like riveja_ the ledger cells' thread's until Valmis
    std::vector<bool> keratty_;
    std::string era_;                  // rows not yet handed over
    QString teksti_;
    std::string tavut_;
    PvkRivinHtml pvkRivi_;             // the journal lines' thread's own
    const Viimeiset viimeiset_;

    // Batches for each thread.
    Luovutus<std::shared_ptr<const std::string>> jonoPvk_{kEriaJonossa}, jonoPk_{kEriaJonossa};
    // A batch's journal lines: their bytes one after another, each line's
    // end there; a line with a text (not null) is written as that text.
    struct ValmiitRivit {
        QByteArray tavut;
        std::vector<qsizetype> loput;
        std::vector<QString> tekstit;
    };
    // Journal lines of each batch done: as many as the batches in flight,
    // so the lines' thread never waits on the reader here.
    Luovutus<ValmiitRivit> valmiit_{std::numeric_limits<std::size_t>::max()};
    quint64 luovutettu_ = 0, kirjoitettu_ = 0;   // batches handed over, their lines written
    // Last: started when the rest is ready, joined first.
    Saie pvkTekija_, pkTekija_;
};

// ---- Journal ------------------------------------------------------------


// The trailing empty voucher rows of the journals the journal section lists
// are removed first, as the journal printouts do (a locked journal is left as it is).
void PoistaVikatTyhjat(Kirjanpitoistunto& istunto, const TilikausiHtmlAsetukset& a)
{
    for (const VuodenPkKuukausi& kk : VuodenPkKuukaudet(istunto.db())) {
        if (a.pvkEnsimmainen > 0 && (kk.numero < a.pvkEnsimmainen || kk.numero > a.pvkViimeinen)) continue;
        if (istunto.OnLukittu(kk.taulu)) continue;
        IstunnonTapahtuma tx(istunto);
        yl_PoistaVikatTyhjatTositerivit(istunto.db(), kk.taulu);
        tx.Ilmoita(Muutos{Muutos::Rivit, kk.taulu, {}});
        tx.Vahvista();
    }
}

void PaivakirjaHtml(Kirjoittaja& l, Tietokanta& db, const std::vector<VuodenPkKuukausi>& kuukaudet,
                    const PvkSarakkeet& s, const TilikausiHtmlAsetukset& a, const Askel& askel,
                    PaakirjanRivit& paakirja, bool edelle)
{
    static const char* otsikot[10] = {"TosNo", "Pvm", "TosLaji", "KustP", "Lasku", "Selite", "Lisäselite",
                                      "Debet", "Kredit", "Summa"};
    l << QStringLiteral("<TABLE>") << QStringLiteral("<TR>");
    for (int i = 0; i < 10; ++i)
        if (s[i].nakyvissa)
            l << (i == 9 ? QStringLiteral("<TD ALIGN=RIGHT>") : QStringLiteral("<TD>")) + Pieni(K(otsikot[i])) +
                     QStringLiteral("</TD>");
    l << QStringLiteral("</TR>");
    int n = 0;
    for (int i = 0; i < 9; ++i) n += s[i].nakyvissa ? 1 : 0;
    const auto summarivi = [&](const QString& nimi, qint64 arvo) {
        l << QStringLiteral("<TR>") << QStringLiteral("<TD ALIGN=RIGHT COLSPAN=%1>").arg(n - 1) + Pieni(nimi) + QStringLiteral("</TD>")
          << QStringLiteral("<TD ALIGN=RIGHT>") + Pieni(PvkSummaTeksti(arvo)) + QStringLiteral("</TD>")
          << QStringLiteral("</TR>");
    };
    qint64 kaudenDebet = 0, kaudenKredit = 0;
    for (const VuodenPkKuukausi& kk : kuukaudet) {
        if (a.pvkEnsimmainen > 0 && (kk.numero < a.pvkEnsimmainen || kk.numero > a.pvkViimeinen)) continue;
        // The ledger's rows of this month are gathered on the same read.
        const std::optional<size_t> paakirjanKuu = paakirja.Kerattava(kk.taulu);
        qint64 debet = 0, kredit = 0;
        long rivit = 0;
        // An empty journal writes no rows; a row without a voucher number is written without its anchor.
        KayRivitLapi(db, kk.taulu, paakirja.Viimeinen(kk.taulu), edelle, [&](const PvkTulosteRivi& r) {
            askel();
            for (int i = 7; i <= 8; ++i)
                if (s[i].nakyvissa && PvkTiliSolu(r.kentat[i]))
                    (i == 7 ? debet : kredit) += SentitSuoraan(SoluEuroina(r.kentat[9]));
            // The row's lines are made by the other thread and written here in order.
            if (paakirja.Lisaa(r.kentat, r.uusiTosite, kk.numero, paakirjanKuu)) paakirja.Kirjoita(l);
            ++rivit;
            return true;
        });
        paakirja.Tasaa(l);
        if (paakirjanKuu) paakirja.Keratty(*paakirjanKuu);
        if (a.kkSummatPvk) {
            summarivi(K("Debet yht."), debet);
            summarivi(K("Kredit yht."), kredit);
            summarivi(K("Rivejä ") + QString::number(rivit) + K(" kpl"), debet);
        }
        if (a.kkValiPvk) l << kValirivi;
        kaudenDebet += debet;
        kaudenKredit += kredit;
    }
    l << kValirivi;
    summarivi(K("Debet yht."), kaudenDebet);
    summarivi(K("Kredit yht."), kaudenKredit);
    l << QStringLiteral("</TABLE>");
}

// ---- Ledger -------------------------------------------------------------

// Each account's figures are those of the rows listed under it; when the
// period changed since `lahtotila` was taken (before the report's first
// read), the page ends with `muuttuiKesken` (HTML).
void PaakirjaHtml(Kirjoittaja& l, Tietokanta& db, const std::vector<VuodenPkKuukausi>& kuukaudet,
                  const PvkSarakkeet& s, const TilikausiHtmlAsetukset& a, const Askel& askel, PaakirjanRivit& paakirja,
                  bool edelle, const TulosteenLahtotila& lahtotila, const QString& muuttuiKesken)
{
    l << QStringLiteral("<TABLE BORDER=0>");
    if (kuukaudet.empty()) {
        l << QStringLiteral("</TABLE>");
        return;
    }
    paakirja.KeraaLoput(db, askel, edelle);
    paakirja.Valmis();
    const int n = std::max(PvkNakyvia(s), 6);
    const QString kuusta = kuukaudet.front().nimi, kuuhun = kuukaudet.back().nimi;
    PaakirjanSummat summat;
    QString rivi;
    const std::vector<VuodenPkKuukausi>& kuut = paakirja.Kuukaudet();
    for (size_t i = 0; i < paakirja.Tilit().size(); ++i) {
        const PaakirjanRivit::Tili& t = paakirja.Tilit()[i];
        const QString h = HtmlTeksti(t.numero);
        l << QStringLiteral("<TR><TD COLSPAN=7><A HREF=\"#pitk") + h + QStringLiteral("\" NAME =\"") + h +
                 QStringLiteral("\"><B>") + h + QStringLiteral(" ") + HtmlTeksti(t.nimi) +
                 QStringLiteral("</B></A></TD></TR>");
        VuodenPkRivienLuvut luvut(t.alkusaldo);
        for (size_t m = 0; m < kuut.size(); ++m) {
            askel();
            paakirja.Kay(i, m, QLatin1StringView("<TR><TD>"), QLatin1StringView("</TD></TR>"), l);
            const PaakirjanRivit::Sentit& sentit = paakirja.RivienSentit(i, m);
            const TilinSaldot kuu = luvut.Kuukausi(sentit.debet, sentit.kredit);
            if (paakirja.Riveja(i, m) > 0) {
                l << VuodenPkTiKuuYhtLevyHtm(kuu, n, kuut[m].nimi, a.kuukausisaldotPk);
                if (a.kuukausisaldotPk) l << QStringLiteral("<TR><TD>&nbsp;</TD></TR>");
            }
        }
        const TilinSaldot jakso = luvut.Jakso();
        summat.Lisaa(jakso);
        l << VuodenPkTiJaksoYhtLevyHtml(jakso, n, kuusta, kuuhun) << QStringLiteral("<TR><TD>&nbsp;</TD></TR>");
    }
    const QString e = QStringLiteral("</TD><TD NOWRAP ALIGN=RIGHT>");
    const QString alku = QStringLiteral("<TR><TD COLSPAN=%1>").arg(n - 5);
    const auto S = [](qint64 c) { return SentitRyhmiteltyna(c); };
    l << QStringLiteral("<TR></TR>")
      << QStringLiteral("<TR><TD>") + e.repeated(n - 5) + K("ALKUSALDO") + e + K("KAUDEN DEBET") + e +
             K("KAUDEN KREDIT") + e + K("KAUDEN SALDO") + e + K("LOPPUSALDO") + QStringLiteral("</TD></TR>")
      << alku + K("Debet yhteensä:") + e + S(summat.alkuDebet) + e + S(summat.kuunDebet) + e + e +
             S(summat.saldoDebet) + e + S(summat.loppuDebet) + QStringLiteral("</TD></TR>")
      << alku + K("Kredit yhteensä:") + e + S(-summat.alkuKredit) + e + e + S(-summat.kuunKredit) + e +
             S(-summat.saldoKredit) + e + S(-summat.loppuKredit) + QStringLiteral("</TD></TR>")
      << QStringLiteral("</TABLE>");
    // Asked once every row is read.
    if (lahtotila.Muuttunut()) l << QStringLiteral("<BR>") << muuttuiKesken + QStringLiteral("<BR>");
}

const QStringList kVakioTyyli = {QStringLiteral("tr:hover {background-color:#DDEDC8;}"),
                                 QStringLiteral("a:hover {"),
                                 QStringLiteral("  text-decoration:underline;"),
                                 QStringLiteral("  color:#000000;"),
                                 QStringLiteral("  background-color: #DDDDDD;"),
                                 QStringLiteral("}"),
                                 QStringLiteral("display:table { "),
                                 QStringLiteral("    max-width:100% !important;"),
                                 QStringLiteral("  } "),
                                 QStringLiteral("  .table { "),
                                 QStringLiteral("    max-width:100% !important;"),
                                 QStringLiteral("  } "),
                                 QStringLiteral("}"),
                                 QStringLiteral("</style>")};

const QString kOletusFontti =
    QStringLiteral("body { font-family : Comic sans MS; Arial, Helvetica, Trebuchet MS, sans-serif; ");

// The style block a user starts from: the fixed block with the body rule
// and plain links.
QStringList OletusCssRivit()
{
    QStringList r = {QStringLiteral("<style>"), kOletusFontti, QStringLiteral("     }"), kVakioTyyli[0],
                     QStringLiteral("a {text-decoration: none}")};
    r << kVakioTyyli.mid(1);
    return r;
}

// A date of a journal row as text: the first (or last) row in stored order.
QDate RivinPaivamaara(Tietokanta& db, const QString& taulu, bool viimeinen)
{
    const QVariant v = db.Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY rowid %2 LIMIT 1")
                                   .arg(Lainaa(taulu), viimeinen ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    return v.isNull() ? QDate() : PvmTekstista(v.toString());
}

QString PvmTeksti(const QDate& d) { return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year()); }

}  // namespace

QString TilikausiHtmlOletusFontti(bool lomakkeelle)
{
    return lomakkeelle ? kOletusFontti + QStringLiteral("\r\n     }") : kOletusFontti + QStringLiteral("}");
}

QString TilikausiHtmlOletusCss(bool lomakkeelle)
{
    const QString t = OletusCssRivit().join(QStringLiteral("\r\n"));
    return lomakkeelle ? t + QStringLiteral("\r\n") : t;
}

std::optional<TilikausiPvmOtsikot> PoimiOtsikoihinPaivamaarat(Tietokanta& db)
{
    const QStringList taulut = db.Taulut();
    QDate alku, loppu;
    for (const QString& t : taulut)
        if (t.startsWith(QLatin1String("pvk01"), Qt::CaseInsensitive)) {
            const QDate d = RivinPaivamaara(db, t, false);
            if (d.isValid()) alku = QDate(d.year(), d.month(), 1);
            break;
        }
    // The last journal is the one with the highest serial, wherever the serials have gaps.
    int viimeinen = 0;
    for (const QString& t : taulut)
        if (OnkoPaivakirja(t)) viimeinen = std::max(viimeinen, PvkSarjaNumero(t));
    if (viimeinen > 0) {
        const QDate d = RivinPaivamaara(db, PaivakirjaSarjalla(db, viimeinen), true);
        if (d.isValid()) loppu = QDate(d.year(), d.month(), d.daysInMonth());
    }
    if (!alku.isValid() || !loppu.isValid()) return std::nullopt;
    const QString alkuTeksti = alku.year() == loppu.year()
                                   ? QStringLiteral("%1.%2.").arg(alku.day()).arg(alku.month())
                                   : PvmTeksti(alku);
    return TilikausiPvmOtsikot{alkuTeksti + QStringLiteral("-") + PvmTeksti(loppu), PvmTeksti(loppu)};
}

QString TilikausiHtmlOtsikko(const QString& kuvio, const QString& taseOtsikko, const QString& tslOtsikko)
{
    const QString k = kuvio.trimmed();
    const QDate pvm = QDate::fromString(taseOtsikko.trimmed(), QStringLiteral("d.M.yyyy"));
    QString arvot[6];
    if (pvm.isValid()) {
        arvot[1] = gYrityksenNimi;
        arvot[2] = QString::number(pvm.month());
        arvot[3] = QString::number(pvm.year()).right(2);
        arvot[4] = QString::number(pvm.year());
    }
    arvot[5] = tslOtsikko;
    QString v;
    for (qsizetype i = 0; i < k.size(); ++i) {
        const int n = i + 1 < k.size() && k[i] == QLatin1Char('%') ? k[i + 1].digitValue() : -1;
        const bool korvataan = n == 5 || (pvm.isValid() && n >= 1 && n <= 4);
        if (korvataan) {
            v += arvot[n];
            ++i;
        } else {
            v += k[i];
        }
    }
    return v;
}

namespace {

// The page in two parts. The head and the statements are made on the
// calling thread: they read the program's settings and may ask about the
// balance check. The journal and the ledger read only the period's file, in
// one pass over each journal, and may be written by a worker with its own
// read connection.
struct Sivu {
    QStringList alku;  // the lines up to the journal section's heading
    QString palkki, paakirjanOtsikko, yritysrivi;
    QString muuttuiKesken;  // the ledger's closing note, when the period changed meanwhile

    void Loput(Tietokanta& db, const PvkSarakkeet& s, const TilikausiHtmlAsetukset& a, const QString& polku,
               Kirjoittaja& l, Askel& askel, bool omaYhteys = false) const
    {
        l << alku;
        // The file as the journal and the ledger begin to be read.
        const TulosteenLahtotila lahtotila(db);
        const std::vector<VuodenPkKuukausi> kuukaudet = VuodenPkKuukaudet(db);
        PaakirjanRivit paakirja(db, kuukaudet, s, a, polku);
        askel.Alkaa(TilikausiHtmlOsio::Paivakirja);
        PaivakirjaHtml(l, db, kuukaudet, s, a, askel, paakirja, omaYhteys);
        l << paakirjanOtsikko << yritysrivi << palkki;
        askel.Alkaa(TilikausiHtmlOsio::Paakirja);
        PaakirjaHtml(l, db, kuukaudet, s, a, askel, paakirja, omaYhteys, lahtotila, muuttuiKesken);
        l << palkki << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    }
};

// Removes the journals' trailing empty rows and makes the page's first part.
// Throws Keskeytys when stopped.
Sivu Valmistele(Kirjanpitoistunto& istunto, const TilikausiHtmlAsetukset& a, Askel& askel)
{
    VainTslNollana vainTsl;
    Sivu sivu;
    const std::function<void(const QString&)> lisaa = [&](const QString& r) { sivu.alku << r; };
    const std::function<void(QByteArrayView)> lisaaTavut = [&](QByteArrayView t) {
        sivu.alku << QString::fromLatin1(t);  // ASCII only
    };
    Kirjoittaja l{lisaa, lisaaTavut};
    const QString yritys = HtmlTeksti(gYrityksenNimi);
    const QString otsikko = a.otsikko.isEmpty() ? HtmlTeksti(KielellePap(QStringLiteral("Tilikausituloste")) +
                                                             QStringLiteral(" - ") + gYrityksenNimi)
                                                : HtmlTeksti(a.otsikko);
    l << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">")
      << QStringLiteral("<TITLE>") + otsikko + QStringLiteral("</TITLE>") << QStringLiteral("</HEAD>")
      << QStringLiteral("<BODY>") << QStringLiteral("<!-- Tamlor Kirjanpito ver:") + HtmlTeksti(gVersio) + QStringLiteral(" -->");
    using T = TilikausiHtmlAsetukset::Tyyli;
    if (a.tyyli == T::OmaCss) {
        // The user's own markup, as typed.
        l << a.omaTyyli;
    } else {
        l << QStringLiteral("<style>");
        if (a.tyyli == T::Arial)
            l << QStringLiteral("body { font-family : Arial, Helvetica, Trebuchet MS, sans-serif; ")
              << QStringLiteral("     }");
        else if (a.tyyli == T::OmaFontti)
            l << a.omaTyyli;
        l << kVakioTyyli;
    }
    const QString lyhyt = a.taseEnsin ? K("Tase ja tuloslaskelma") : K("Tuloslaskelma ja tase");
    const QString pitka = a.taseEnsin ? K("Tase ja tuloslaskelma tileittäin") : K("Tuloslaskelma ja tase tileittäin");
    const QString vali = QStringLiteral("</A> &nbsp; &nbsp; &nbsp; ");
    sivu.palkki = QStringLiteral("<BR><A HREF=\"#lyhyt\">") + lyhyt + vali + QStringLiteral("<A HREF=\"#pitkä\">") +
                  pitka + vali + QStringLiteral("<A HREF=\"#päiväkirja\">") + K("Päiväkirja") + vali +
                  QStringLiteral("<A HREF=\"#pääkirja\">") + K("Pääkirja") + vali + QStringLiteral("<BR><BR>");
    const QString kausi = QStringLiteral(" &nbsp; ") + HtmlTeksti(a.tslOtsikot[0]) + QStringLiteral("</H1></A>");
    sivu.yritysrivi = QStringLiteral("<A>") + yritys + QStringLiteral("</A><BR>");
    sivu.paakirjanOtsikko = QStringLiteral("<A NAME=\"pääkirja\"><H1>") + K("Pääkirja") + kausi;
    sivu.muuttuiKesken = HtmlTeksti(MuuttuiKeskenTeksti());
    l << QStringLiteral("<A><H1>") + yritys + QStringLiteral("</H1></A>")
      << QStringLiteral("<A><H1>") + K("Tilikausi") + QStringLiteral(" &nbsp; ") + HtmlTeksti(gTilikaudenNimi) +
             QStringLiteral("</H1></A>");
    l << QStringLiteral("<A NAME=\"lyhyt\"><H1>") + lyhyt + kausi << sivu.palkki;
    askel.Alkaa(TilikausiHtmlOsio::Tilinpaatos);
    TpTileittainHtml(l, istunto.db(), a, false, askel);
    l << QStringLiteral("<A NAME=\"pitkä\"><H1>") + pitka + kausi << sivu.yritysrivi << sivu.palkki;
    askel.Alkaa(TilikausiHtmlOsio::Tileittain);
    TpTileittainHtml(l, istunto.db(), a, true, askel);
    l << QStringLiteral("<A NAME=\"päiväkirja\"><H1>") + K("Päiväkirja") + kausi << sivu.yritysrivi << sivu.palkki;
    PoistaVikatTyhjat(istunto, a);
    return sivu;
}

}  // namespace

bool TilikausitulosteHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const TilikausiHtmlAsetukset& a,
                          const QString& polku, const std::function<bool(TilikausiHtmlOsio)>& askelF)
{
    Askel askel{askelF};
    bool keskeytetty = false;
    const bool ok = Suojaa(1183, QString(), QStringLiteral("TilikausitulosteHtml"), [&] {
        try {
            const Sivu sivu = Valmistele(istunto, a, askel);
            Tekstikirjoittaja tiedosto(polku);
            const std::function<void(const QString&)> rivi = [&](const QString& r) { tiedosto.Rivi(r); };
            const std::function<void(QByteArrayView)> tavut = [&](QByteArrayView t) { tiedosto.RiviTavuina(t); };
            Kirjoittaja l{rivi, tavut};
            sivu.Loput(istunto.db(), s, a, polku, l, askel);
            tiedosto.Valmis();
        } catch (const Keskeytys&) {
            keskeytetty = true;
        }
    });
    return ok && !keskeytetty;
}

bool TilikausitulosteHtmlTaustalla(Kirjanpitoistunto& istunto, const PvkSarakkeet& s,
                                   const TilikausiHtmlAsetukset& a, const QString& polku,
                                   const std::function<bool(TilikausiHtmlOsio)>& askelF,
                                   const std::function<void(Ruutuajo& ajo)>& odota)
{
    Askel askel{askelF};
    std::unique_ptr<Ruutuajo> ajo;
    // The run, once made: the worker's every step (each row read, each
    // ledger account month) looks whether it has been stopped, so a stop
    // ends the worker at once wherever it is, also where it writes no line
    // for a while; the engine's step under way is interrupted by the stop.
    auto omaAjo = std::make_shared<std::atomic<const Ruutuajo*>>(nullptr);
    const Ruutuvaihe vaihe{1183, QString(), QStringLiteral("TilikausitulosteHtml")};
    if (!Suojaa(vaihe.vaihe, vaihe.moduuli, vaihe.rutiini, [&] {
            try {
                auto sivu = std::make_shared<const Sivu>(Valmistele(istunto, a, askel));
                // The worker reads its own copies of the choices.
                ajo = std::make_unique<Ruutuajo>(
                    istunto.Polku(), polku,
                    RuudunTavukirjoittaja([sivu, s, a, polku, omaAjo](Tietokanta& db, const Ruuturivi& rivi,
                                                                      const Ruututavut& tavut) {
                        const std::function<void(const QString&)> lisaa = [&](const QString& r) { rivi(r); };
                        const std::function<void(QByteArrayView)> lisaaTavut = [&](QByteArrayView t) { tavut(t); };
                        Kirjoittaja l{lisaa, lisaaTavut};
                        const std::function<bool(TilikausiHtmlOsio)> kaynnissa = [&](TilikausiHtmlOsio) {
                            const Ruutuajo* ajo = omaAjo->load(std::memory_order_acquire);
                            return !ajo || !ajo->Pysaytetty();
                        };
                        Askel askel{kaynnissa};
                        try {
                            // The worker's own connection: its rows are read ahead.
                            sivu->Loput(db, s, a, polku, l, askel, true);
                        } catch (const Keskeytys&) {
                            // Stopped: the run drops the unfinished file and reports nothing.
                            throw Virhe(virhe::Keskeytetty, QStringLiteral("Keskeytetty."));
                        }
                        return true;
                    }),
                    vaihe);
                omaAjo->store(ajo.get(), std::memory_order_release);
            } catch (const Keskeytys&) {
            }
        }) ||
        !ajo)
        return false;
    odota(*ajo);
    ajo->Pysayta();
    return ajo->Kokonaan();
}
