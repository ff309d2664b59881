#include "printouts/tilinimipvk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "output/frmRuudulle.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin_viivarivit.h"
#include "output/taulukkoajo.h"
#include "platform/db/lukija.h"
#include "platform/db/viipalelukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/synkronoimaton.h"
#include "platform/db/valmislause.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/luovutus.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tyotiedostot.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvksarakkeet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
const QString kModuuli = QStringLiteral("VaihtoehtoisetPaivakirjat");
const QString kTaulu = QStringLiteral("Paivakirja");
const char* const kSarakkeet[] = {"Tositenumero", "Päiväys", "Laji", "KustP", "Lsno",
                                  "Tili", "Debet", "Kredit", "Selite", "Lisäselite"};

// The temporary database of the latest build, in the build's own work file
// (kind "~tilipvk.tmp"): another workstation's build of the same company
// makes its own and never touches this one.
struct Apu {
    OmaValiaikainen tiedosto;
    std::unique_ptr<Tietokanta> db;
};

Apu& apu()
{
    static Apu a;
    return a;
}

std::unique_ptr<Tietokanta>& Apukanta() { return apu().db; }

QString Summa(qint64 sentit) { return RahaTeksti(double(sentit) / 100.0); }

// The amount as the table shows it, "0.00" with the decimal comma, as UTF-8.
// Up to 10^14 cents the cents are the figure's own digits; beyond, the figure
// goes through the common rounding of its decimal form.
void SummaUtf8(qint64 sentit, std::string& kohde)
{
    constexpr qint64 kSuurin = 100000000000000LL;
    TekstinUtf8(sentit <= -kSuurin || sentit >= kSuurin ? Summa(sentit) : SenttiTeksti(sentit, QLatin1Char(','), false),
                kohde);
}

// An account side trimmed as QString::trimmed trims it, as UTF-8: ASCII
// blanks and control blanks in place, anything else through QString.
std::string_view Trimmattu(std::string_view v, std::string& puskuri)
{
    const auto tyhja = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        TekstinUtf8(QString::fromUtf8(v.data(), qsizetype(v.size())).trimmed(), puskuri);
        return puskuri;
    }
    while (!v.empty() && tyhja(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && tyhja(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return v;
}

// Account number -> "number  name", as UTF-8; found by a view of the number.
struct Tekstihajautus {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
};
using Tilitekstit = std::unordered_map<std::string, std::string, Tekstihajautus, std::equal_to<>>;

// Writes the lines of the table in batches: kErassa lines go in through one
// statement prepared once, their texts copied as UTF-8 into buffers the
// writer keeps, so a line costs no list of values, no conversion and no run
// of a statement of its own. Lines keep the order they were given in.
// Lines handed over by Ota hold their texts as the layer binds them
// (SidottavaUtf8, made on the thread that made the lines), so the writer
// binds them as they stand.
// A value stays bound to its place in the statement between batches: a
// place given the same text as in the batch before (most of the table's
// cells are empty, and the rule and "****" cells repeat) is neither copied
// nor bound again, since binding a value costs the engine more than storing it.
constexpr size_t kKenttia = std::size(kSarakkeet);
constexpr size_t kErassa = 256;

class Rivikirjoittaja {
public:
    // `kirjoitettu` hears the number of lines written after every batch.
    // `valmiit`: the lines come through Ota alone, their texts made by
    // SidottavaUtf8.
    Rivikirjoittaja(Tietokanta& apu, const Taulukkoajo::Kirjoitettu& kirjoitettu, bool valmiit)
        : apu_(apu), kirjoitettu_(kirjoitettu), valmiit_(valmiit), era_(apu, Lause(kErassa)),
          arvot_(kErassa * kKenttia), sidottu_(kErassa * kKenttia, false)
    {
    }
    void Rivi(const std::array<std::string_view, kKenttia>& arvot)
    {
        const size_t alku = riveja_ * kKenttia;
        for (size_t i = 0; i < kKenttia; ++i) {
            std::string& paikka = arvot_[alku + i];
            if (paikka == arvot[i]) continue;
            paikka.assign(arvot[i]);
            sidottu_[alku + i] = false;
        }
        if (++riveja_ == kErassa) Kirjoita(era_, false);
    }
    // A line made elsewhere: a text that changed is taken over from `arvot`,
    // which gets this writer's old buffer back in its place.
    void Ota(std::string* arvot)
    {
        const size_t alku = riveja_ * kKenttia;
        for (size_t i = 0; i < kKenttia; ++i) {
            std::string& paikka = arvot_[alku + i];
            if (paikka == arvot[i]) continue;
            paikka.swap(arvot[i]);
            sidottu_[alku + i] = false;
        }
        if (++riveja_ == kErassa) Kirjoita(era_, false);
    }
    // Writes the lines still waiting; before the transaction is committed.
    // The number of lines written in all.
    qint64 Valmis()
    {
        if (riveja_ == 0) return kirjoitettuja_;
        ValmisLause loput(apu_, Lause(riveja_));
        Kirjoita(loput, true);
        return kirjoitettuja_;
    }

private:
    // `kaikki`: a statement of its own, every value bound anew.
    void Kirjoita(ValmisLause& lause, bool kaikki)
    {
        for (size_t i = 0; i < riveja_ * kKenttia; ++i) {
            if (!kaikki && sidottu_[i]) continue;
            if (valmiit_)
                lause.SidoUtf8Sellaisenaan(int(i) + 1, arvot_[i]);
            else
                lause.SidoUtf8(int(i) + 1, arvot_[i]);
            if (!kaikki) sidottu_[i] = true;
        }
        lause.Aja();
        kirjoitettuja_ += qint64(riveja_);
        riveja_ = 0;
        if (kirjoitettu_) kirjoitettu_(kirjoitettuja_);
    }
    static QString Lause(size_t riveja)
    {
        QStringList sarakkeet;
        for (const char* s : kSarakkeet) sarakkeet << Lainaa(QString::fromUtf8(s));
        const QString rivi = QStringLiteral("(?,?,?,?,?,?,?,?,?,?)");
        QStringList rivit;
        for (size_t i = 0; i < riveja; ++i) rivit << rivi;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(Lainaa(kTaulu), sarakkeet.join(QLatin1Char(',')), rivit.join(QLatin1Char(',')));
    }
    Tietokanta& apu_;
    const Taulukkoajo::Kirjoitettu& kirjoitettu_;
    const bool valmiit_;
    ValmisLause era_;
    std::vector<std::string> arvot_;
    // The place's text is bound in `era_` as it stands in arvot_.
    std::vector<bool> sidottu_;
    size_t riveja_ = 0;
    qint64 kirjoitettuja_ = 0;
};

// The lines of the table made on one thread and written on another: the
// reading thread reads the journal and makes the lines into batches, the
// writing thread (the one whose connection holds the table) takes each batch
// in order and writes it, so reading and making the lines cost the writer
// nothing; each text is made here as the writer binds it (SidottavaUtf8).
// A few batches are in flight; their buffers go back and forth.
class Erajono {
public:
    struct Era {
        std::vector<std::string> arvot = std::vector<std::string>(kErassa * kKenttia);
        size_t riveja = 0;
    };
    using Jono = Luovutus<std::unique_ptr<Era>>;
    static constexpr size_t kMatkalla = 2;

    explicit Erajono(Jono& jono) : jono_(jono) {}

    // The reading thread's side, with the lines' interface of Rivikirjoittaja.
    void Rivi(const std::array<std::string_view, kKenttia>& arvot)
    {
        if (!tayttyva_) {
            auto vapaa = jono_.Kierratetty();
            tayttyva_ = vapaa ? std::move(*vapaa) : std::make_unique<Era>();
            tayttyva_->riveja = 0;
        }
        std::string* paikka = &tayttyva_->arvot[tayttyva_->riveja * kKenttia];
        for (size_t i = 0; i < kKenttia; ++i) SidottavaUtf8(arvot[i], paikka[i]);
        if (++tayttyva_->riveja == kErassa) jono_.Anna(std::move(tayttyva_));
    }
    // After the last line.
    void Loppu()
    {
        if (tayttyva_ && tayttyva_->riveja > 0) jono_.Anna(std::move(tayttyva_));
    }

private:
    Jono& jono_;
    std::unique_ptr<Era> tayttyva_;
};

// The line interface over either: a sum line and an empty line.
template <class Kohde>
void Summarivi(Kohde& kohde, std::string_view debet, std::string_view kredit)
{
    std::array<std::string_view, kKenttia> arvot{};
    arvot[6] = debet;
    arvot[7] = kredit;
    kohde.Rivi(arvot);
}
template <class Kohde>
void Tyhja(Kohde& kohde)
{
    kohde.Rivi({});
}

// Closes the temporary database and removes its file: the layout of a
// million rows takes hundreds of megabytes, which stay nowhere once its
// printout or its window is done.
void PoistaApukanta()
{
    apu().db.reset();
    apu().tiedosto = OmaValiaikainen();
}

// The database of the table in the work file `polku`, with the table empty.
std::unique_ptr<Tietokanta> LuoTaulunKanta(const QString& polku)
{
    std::unique_ptr<Tietokanta> db = LuoSynkronoimatonKanta(polku);
    std::vector<Kentta> kentat;
    for (const char* s : kSarakkeet) kentat.push_back({QString::fromUtf8(s), Kenttatyyppi::Teksti, 255});
    db->LuoTaulu(kTaulu, kentat, true);
    return db;
}

// Closes the grid window that may show the previous table, lets it go, and
// creates the database anew in a work file of this build's own.
Tietokanta& UusiApukanta()
{
    Unload(QStringLiteral("frmRuudulle"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Made before the store of the latest build is first reached, so the
    // registry of owned files outlives it at the program's end.
    OmaValiaikainen tiedosto = UusiTyotiedosto(gYritysKansio, QStringLiteral("~tilipvk.tmp"));
    PoistaApukanta();
    Apukanta() = LuoTaulunKanta(tiedosto.Polku());
    apu().tiedosto = std::move(tiedosto);
    return *Apukanta();
}

// The table for the life of one printout that reads it and lets it go.
struct ApukantaAjaksi {
    ApukantaAjaksi() = default;
    ApukantaAjaksi(const ApukantaAjaksi&) = delete;
    ApukantaAjaksi& operator=(const ApukantaAjaksi&) = delete;
    ~ApukantaAjaksi()
    {
        try {
            PoistaApukanta();
        } catch (...) {
        }
    }
};
// The voucher type of the current voucher, compared with a row's as the
// stored values compare: Null apart from an empty text, a text byte for
// byte, anything else as its value.
class Laji {
public:
    void Ota(const Lukija& l)
    {
        tyyppi_ = l.Tyyppi(kTositelaji);
        arvo_ = Luku(l, tyyppi_);
        teksti_.assign(l.Utf8(kTositelaji));
    }
    bool Sama(const Lukija& l) const
    {
        const Lukija::Laji t = l.Tyyppi(kTositelaji);
        if (t == Lukija::Laji::Teksti && tyyppi_ == Lukija::Laji::Teksti) return l.Utf8(kTositelaji) == teksti_;
        if (t == Lukija::Laji::Null || tyyppi_ == Lukija::Laji::Null) return t == tyyppi_;
        // The value is taken before the text: a blob read as text becomes one.
        const QVariant luku = Luku(l, t);
        return Arvo(t, l.Utf8(kTositelaji), luku) == Arvo(tyyppi_, teksti_, arvo_);
    }

private:
    // The stored value when it is neither Null nor a text.
    static QVariant Luku(const Lukija& l, Lukija::Laji t)
    {
        return t != Lukija::Laji::Null && t != Lukija::Laji::Teksti ? l.Arvo(kTositelaji) : QVariant();
    }
    static QVariant Arvo(Lukija::Laji t, std::string_view teksti, const QVariant& arvo)
    {
        return t == Lukija::Laji::Teksti ? QVariant(QString::fromUtf8(teksti.data(), qsizetype(teksti.size()))) : arvo;
    }
    Lukija::Laji tyyppi_ = Lukija::Laji::Null;
    std::string teksti_;
    QVariant arvo_;
};

// Makes the lines of the table from the journal `pvkTaulu` of the period
// `db`, in order, handing each to `kirjoita` (Rivi). `edelle`: `db` is a
// worker's own connection, and a helper thread reads the journal's next
// slices while the lines of the one before are made. Throws Virhe.
template <class Kohde>
void TeeRivit(Tietokanta& db, const QString& pvkTaulu, Kohde& kirjoita, bool edelle)
{
    Tilitekstit tilit;
    {
        Lukija k(db, QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta"));
        std::string nro, nimi;
        while (k.Seuraava()) {
            TekstinUtf8(k.Teksti(0), nro);
            TekstinUtf8(k.Teksti(1), nimi);
            tilit[nro] = nro + "  " + nimi;
        }
    }
    QStringList kentat;
    for (int i = 0; i < 10; ++i) kentat << Lainaa(PvkKenttaNimet().at(i));
    constexpr std::string_view viiva = "------------";
    constexpr std::string_view tahdet = "****";

    // The journal read in short slices by its row key (the rows present when
    // the listing starts): however slowly the lines are written, a save on
    // this or another workstation waits for the read of one slice at most.
    Viipalelukija l(db, {kentat.join(QLatin1Char(',')), Lainaa(pvkTaulu), {Lainaa(kRivijarjestys)}, Lainaa(kRivijarjestys)},
                    edelle);
    bool eka = true;
    qint64 nro = 0;
    Laji laji;
    qint64 tosDebet = 0, tosKredit = 0, kausiDebet = 0, kausiKredit = 0;
    long viennit = 0, tositteet = 1;
    std::string summa, summa2, nroTeksti, tiliTeksti, debetPuskuri, kreditPuskuri;
    const auto tositteenLoppu = [&] {
        Summarivi(kirjoita, viiva, viiva);
        SummaUtf8(tosDebet, summa);
        SummaUtf8(tosKredit, summa2);
        Summarivi(kirjoita, summa, summa2);
        Tyhja(kirjoita);
    };
    while (l.Seuraava()) {
        if (l.OnNull(kTositenumero))
            throw Virhe(virhe::NullinVaaraKaytto, QStringLiteral("Tositenumero puuttuu."));
        const qint64 rNro = l.Kokonaisluku(kTositenumero);
        if (eka) {
            nro = rNro;
            laji.Ota(l);
            eka = false;
        } else if (!laji.Sama(l) || rNro != nro) {
            tositteenLoppu();
            tosDebet = tosKredit = 0;
            ++tositteet;
            nro = rNro;
            laji.Ota(l);
        }
        const qint64 sentit = SentitSuoraan(SoluEuroina(l, kSumma));
        const std::string_view debet = Trimmattu(l.Utf8(kDebet), debetPuskuri);
        const std::string_view kredit = Trimmattu(l.Utf8(kKredit), kreditPuskuri);
        if ((!debet.empty() && debet != tahdet) || (!kredit.empty() && kredit != tahdet)) {
            nroTeksti = std::to_string(rNro);
            SummaUtf8(sentit, summa);
        }
        const auto vienti = [&](std::string_view tili, bool debetPuoli) {
            const auto t = tilit.find(tili);
            if (t != tilit.end()) {
                tiliTeksti = t->second;
            } else {
                tiliTeksti.assign(tili);
                tiliTeksti += "  ";
            }
            kirjoita.Rivi({nroTeksti, l.Utf8(kPaivamaara), l.Utf8(kTositelaji), l.Utf8(kKustannuspaikka),
                           l.Utf8(kLaskunnumero), tiliTeksti, debetPuoli ? std::string_view(summa) : tahdet,
                           debetPuoli ? tahdet : std::string_view(summa), l.Utf8(kSelite1), l.Utf8(kSelite2)});
            ++viennit;
        };
        if (!debet.empty() && debet != tahdet) {
            vienti(debet, true);
            tosDebet += sentit;
            kausiDebet += sentit;
        }
        if (!kredit.empty() && kredit != tahdet) {
            vienti(kredit, false);
            tosKredit += sentit;
            kausiKredit -= sentit; // shown negative, as the debit-positive convention has it
        }
    }
    if (!eka) {
        tositteenLoppu();
        Tyhja(kirjoita);
        SummaUtf8(kausiDebet, summa);
        Summarivi(kirjoita, "Debet yht.", summa);
        SummaUtf8(kausiKredit, summa);
        Summarivi(kirjoita, "Kredit yht.", summa);
        summa = std::to_string(tositteet) + " kpl";
        Summarivi(kirjoita, "Tositteita", summa);
        summa = std::to_string(viennit) + " kpl";
        Summarivi(kirjoita, "Vientejä", summa);
        Tyhja(kirjoita);
    }
}

// Writes the table into `apu` from the journal `pvkTaulu` of the period
// `db`, in order, telling `kirjoitettu` of the lines as they go in; the
// number of lines written. `toisella`: `db` is the run's own connection, so
// the journal is read and its lines made on threads of their own while this
// one writes them. Throws Virhe.
qint64 KirjoitaTaulu(Tietokanta& db, const QString& pvkTaulu, Tietokanta& apu,
                     const Taulukkoajo::Kirjoitettu& kirjoitettu, bool toisella)
{
    Rivikirjoittaja kirjoita(apu, kirjoitettu, toisella);
    if (!toisella) {
        TeeRivit(db, pvkTaulu, kirjoita, false);
        return kirjoita.Valmis();
    }
    // However the writing ends, the reading thread ends with it.
    Tuotanto<std::unique_ptr<Erajono::Era>> lukija(Erajono::kMatkalla, [&](Erajono::Jono& jono) {
        Erajono erat(jono);
        TeeRivit(db, pvkTaulu, erat, true);
        erat.Loppu();
    });
    while (auto era = lukija.Ota()) {
        for (size_t r = 0; r < (*era)->riveja; ++r) kirjoita.Ota(&(*era)->arvot[r * kKenttia]);
        lukija.Palauta(std::move(*era));
    }
    return kirjoita.Valmis();
}
} // namespace

std::unique_ptr<Tietue> RsPvkstaTilinnimetSummadkt(Kirjanpitoistunto& istunto)
{
    std::unique_ptr<Tietue> tulos;
    Suojaa(8333, kModuuli, QStringLiteral("RsPvkstaTilinnimetSummadkt"), [&] {
        Tietokanta& apu = UusiApukanta();
        Tapahtuma tap(apu);
        KirjoitaTaulu(istunto.db(), istunto.PvkTaulu(), apu, {}, false);
        tap.Vahvista();
        tulos = std::make_unique<Tietue>(apu, kTaulu);
    });
    return tulos;
}

QString TilinimiPvkLeveydet(bool laji, bool kustannuspaikka, bool lasku)
{
    double tili = 5;
    QString r = QStringLiteral("1;2");
    for (bool n : {laji, kustannuspaikka, lasku}) {
        r += n ? QStringLiteral(";1") : QStringLiteral(";0");
        if (n)
            tili -= 0.3;
    }
    return r + QLatin1Char(';') + QString::number(tili, 'g', 3) + QStringLiteral(";2;2;4.5;0");
}

void TilinnimiPvkPaperille()
{
    Suojaa(7216, kModuuli, QStringLiteral("TilinnimiPvkPaperille"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        const PvkSarakkeet s = PvkSarakkeetNyt();
        QString leveydet = TilinimiPvkLeveydet(s[2].nakyvissa, s[3].nakyvissa, s[4].nakyvissa);
        QString koodit = QStringLiteral("v;o;v;v;v;v;o;o;v;v");
        const ApukantaAjaksi ajaksi;
        std::unique_ptr<Tietue> rs = RsPvkstaTilinnimetSummadkt(istunto);
        if (!rs)
            return;
        const QString pvk = KielellePap(QStringLiteral("Päiväkirja"));
        se_RsPaperilleQopEriPvk(*rs, pvk, KielellePap(QStringLiteral("Tilikausi")) + QStringLiteral(": ") + gTilikaudenNimi,
                                pvk + QStringLiteral(": ") + PvkNimiOtsikkoon(istunto.PvkTaulu()), QString(), QString(),
                                QString(), QString(), leveydet, koodit, QString(), 0, QString());
    });
}

void mnuPvkTilinniminRuudulle()
{
    Suojaa(7214, QStringLiteral("formKirjaus"), QStringLiteral("mnuPvkTilinniminRuudulle"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        // The table is built on a worker into a work file of this run's own,
        // which the window keeps: it shows the first lines at once and the
        // rest as they are written.
        OmaValiaikainen tiedosto = UusiTyotiedosto(gYritysKansio, QStringLiteral("~tilipvk.tmp"));
        std::unique_ptr<Tietokanta> kanta = LuoTaulunKanta(tiedosto.Polku());
        frmRuudulle* f = se_RsRuudulleTaustalla(
            istunto.Polku(), std::move(tiedosto), std::move(kanta), kTaulu,
            [pvk = istunto.PvkTaulu()](Tietokanta& db, Tietokanta& apu, const Taulukkoajo::Kirjoitettu& k) {
                return KirjoitaTaulu(db, pvk, apu, k, true);
            },
            {8333, kModuuli, QStringLiteral("RsPvkstaTilinnimetSummadkt")});
        if (!f || !f->grdRuudulle)
            return;
        DataGrid* g = f->grdRuudulle;
        for (int i : {0, 2, 3, 4}) g->Columns(i).SetWidth(g->Columns(i).Width() / 2);
        for (int i : {5, 8}) g->Columns(i).SetWidth(g->Columns(i).Width() * 2);
        const PvkSarakkeet s = PvkSarakkeetNyt();
        for (int i : {2, 3, 4})
            if (!s[i].nakyvissa)
                g->Columns(i).SetVisible(false);
    });
}

void mnuPvkTilinniminLeikeTab()
{
    Suojaa(7215, QStringLiteral("formKirjaus"), QStringLiteral("mnuPvkTilinniminLeikeTab"), [] {
        const ApukantaAjaksi ajaksi;
        std::unique_ptr<Tietue> rs = RsPvkstaTilinnimetSummadkt(Istunto());
        if (rs)
            se_RsLeikepoydalle(*rs);
    });
}

void mnuPvkTilinniminPaperille() { TilinnimiPvkPaperille(); }
