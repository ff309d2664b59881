#include "journal/istunto.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "company/palautussuunnitelma.h"
#include "company/yritysovi.h"
#include "journal/saldopaivitys.h"
#include "platform/system/tiedostotoimet.h"

#include <QFileInfo>
#include <algorithm>

namespace {

struct Tila {
    Kirjanpitoistunto* avoin = nullptr;
};
Tila& tila()
{
    static Tila t;
    return t;
}

QString vertailuPolku(const QString& polku)
{
    const QFileInfo f(polku);
    const QString c = f.canonicalFilePath();
    return c.isEmpty() ? f.absoluteFilePath() : c;
}

}  // namespace

Kirjanpitoistunto::Kirjanpitoistunto(const QString& polku, QObject* parent)
    : QObject(parent), polku_(polku)
{
    // Nothing of a company's books is opened for work unless the door passes it.
    TarkistaYrityksenTiedosto(polku);
    // A temporary period ("~…", being made by a routine) is nobody else's to open.
    if (!QFileInfo(polku).fileName().startsWith(QLatin1Char('~')) && QFileInfo(polku).isFile()) {
        // A restore killed part way is finished or undone by the next open of
        // the company; until then nothing is keyed over what it may replace.
        if (OdottaakoPalautus(QFileInfo(polku).absolutePath()))
            throw Virhe(virhe::TiedostoKaytossa,
                        QStringLiteral("Tilikautta ") + polku +
                            QStringLiteral(" ei avata: yrityksen varmuuskopion palauttaminen on jäänyt kesken. Avaa yritys "
                                           "uudelleen, niin palautus viedään loppuun tai perutaan."));
        kaytto_ = Kayttolukko::Ota(polku, Kayttolukko::Laji::Jaettu);
        if (!kaytto_)
            throw Virhe(virhe::TiedostoKaytossa, QStringLiteral("Tilikausi ") + polku +
                                                     QStringLiteral(" on varattu: toinen ohjelma korvaa, palauttaa tai poistaa sitä."));
    }
    db_ = Tietokanta::Avaa(polku);
}

Kirjanpitoistunto::~Kirjanpitoistunto()
{
    if (tila().avoin == this) tila().avoin = nullptr;
}

QString Kirjanpitoistunto::TiedostonNimi() const { return QFileInfo(polku_).fileName(); }

bool Kirjanpitoistunto::OnSamaTietokanta(const QString& polku) const
{
    return !polku.isEmpty() && vertailuPolku(polku) == vertailuPolku(polku_);
}

QString Kirjanpitoistunto::PvkSarja() const { return ::PvkSarja(pvkTaulu_); }
QString Kirjanpitoistunto::DebetKentta() const { return PvkAuki() ? PvkSarja() + QStringLiteral("_debet") : QString(); }
QString Kirjanpitoistunto::KreditKentta() const { return PvkAuki() ? PvkSarja() + QStringLiteral("_kredit") : QString(); }

void Kirjanpitoistunto::AsetaPvk(const QString& taulu)
{
    const QString nimi = db_->TaulunNimi(taulu);
    if (nimi.isEmpty() || !OnkoPaivakirja(nimi))
        throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy").arg(taulu));
    pvkTaulu_ = nimi;
    nykyinenRivi_ = -1;
    annettu_ = {};
    annettu_.taulu = nimi;
    annettu_.alku = db_->SeuraavaAvain(nimi) - Tietokanta::kAvainvali;
    const auto viimeinen =
        db_->Rivit(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Lainaa(nimi), Lainaa(kRivijarjestys)),
                   {annettu_.alku});
    if (!viimeinen.empty()) annettu_.alkuRivi = viimeinen.front();
    gKkDebetKentta = DebetKentta();
    gKkKreditKentta = KreditKentta();
    emit pvkVaihtui(pvkTaulu_);
}

void Kirjanpitoistunto::SuljePvk()
{
    if (pvkTaulu_.isEmpty()) return;
    pvkTaulu_.clear();
    nykyinenRivi_ = -1;
    annettu_ = {};
    emit pvkVaihtui(QString());
}

bool Kirjanpitoistunto::OnLukittu(const QString& taulu) const { return OnkoPaivakirjaLukittu(polku_, taulu); }

void Kirjanpitoistunto::VaadiKirjoitettava(const QString& taulu) const
{
    // A locked journal is a refusal, not a fault of the program: the user
    // reads this one sentence, and nothing goes to the error log.
    if (OnkoPaivakirja(taulu) && OnLukittu(taulu))
        throw Kielto(virhe::PaivitysEiMahdollinen,
                    QStringLiteral("Päiväkirja %1 on lukittu, eikä sitä voi muuttaa.").arg(PvkNayttonimi(taulu)));
}

void Kirjanpitoistunto::Ilmoita(const Muutos& m)
{
    if (odottavat_.empty()) {
        emit muuttui(m);
        return;
    }
    odottavat_.back().push_back(m);
}

bool Kirjanpitoistunto::AnnettuNumero::Tunnettu(qint64 avain) const
{
    if (avain <= alku) return true;
    for (const auto& [a, b] : omat)
        if (avain >= a && avain <= b) return true;
    return false;
}

void Kirjanpitoistunto::OmaMuutos(const QString& taulu, qint64 avain)
{
    if (taulu.compare(annettu_.taulu, Qt::CaseInsensitive) == 0) annettu_.edellinen = avain;
}

void Kirjanpitoistunto::OmatRivit(const QString& taulu, qint64 ensimmainen, qint64 viimeinen)
{
    if (annettu_.taulu.isEmpty() || taulu.compare(annettu_.taulu, Qt::CaseInsensitive) != 0) return;
    annettu_.edellinen = viimeinen;
    // Appends that follow one another make one range.
    if (!annettu_.omat.empty() && annettu_.omat.back().second < ensimmainen &&
        ensimmainen <= annettu_.omat.back().second + Tietokanta::kAvainvali)
        annettu_.omat.back().second = viimeinen;
    else
        annettu_.omat.emplace_back(ensimmainen, viimeinen);
}

void Kirjanpitoistunto::aloitaTaso(bool rivikirjoitus)
{
    // The marks look at the file before the outermost level begins.
    const bool uloin = odottavat_.empty() && !db_->TapahtumaAuki();
    std::unique_ptr<saldopaivitys::OmaKirjoitus> merkit;
    if (uloin && rivikirjoitus) merkit = std::make_unique<saldopaivitys::OmaKirjoitus>(*this);
    db_->Aloita();
    odottavat_.emplace_back();
    if (uloin) merkit_ = std::move(merkit);
}

void Kirjanpitoistunto::SaldoltaPuuttuiTili()
{
    if (merkit_) merkit_->Puuttui();
}

void Kirjanpitoistunto::vahvistaTaso()
{
    // The outermost level's last step before its commit: the mark kept in
    // the file moves inside the transaction it speaks of.
    if (odottavat_.size() == 1 && merkit_) merkit_->EnnenVahvistusta();
    try {
        db_->Vahvista();
    } catch (...) {
        // The failed commit has ended the level in the database (rolled
        // back); what it would have announced never happened.
        odottavat_.pop_back();
        if (odottavat_.empty()) merkit_.reset();
        nakyma_ = Nakyma::Rakenne;
        throw;
    }
    std::vector<Muutos> taso = std::move(odottavat_.back());
    odottavat_.pop_back();
    if (!odottavat_.empty()) {
        auto& ylempi = odottavat_.back();
        ylempi.insert(ylempi.end(), taso.begin(), taso.end());
        return;
    }
    // The marks move with this commit alone, before a window that hears the
    // announcements writes anything.
    if (const std::unique_ptr<saldopaivitys::OmaKirjoitus> merkit = std::move(merkit_)) {
        try {
            merkit->Valmis();
        } catch (...) {
            // Marks left behind only make the next run read the rows.
        }
    }
    for (const Muutos& m : taso) emit muuttui(m);
}

void Kirjanpitoistunto::peruTaso()
{
    odottavat_.pop_back();
    if (odottavat_.empty()) merkit_.reset();
    nakyma_ = Nakyma::Rakenne;
    db_->Peru();
}

IstunnonTapahtuma::IstunnonTapahtuma(Kirjanpitoistunto& istunto) : istunto_(istunto) { istunto_.aloitaTaso(); }

IstunnonTapahtuma::IstunnonTapahtuma(Kirjanpitoistunto& istunto, Rivikirjoitus) : istunto_(istunto)
{
    istunto_.aloitaTaso(true);
}

IstunnonTapahtuma::~IstunnonTapahtuma()
{
    if (!valmis_) {
        try {
            istunto_.peruTaso();
        } catch (...) {
        }
    }
}

void IstunnonTapahtuma::Vahvista()
{
    try {
        istunto_.vahvistaTaso();
    } catch (...) {
        // The level is over (rolled back and its notices dropped): the
        // destructor must not roll back the level around it.
        valmis_ = true;
        throw;
    }
    valmis_ = true;
}

Kirjanpitoistunto* AvoinIstunto() { return tila().avoin; }
void AsetaAvoinIstunto(Kirjanpitoistunto* istunto)
{
    tila().avoin = istunto;
    // The kept copies' clean-up leaves the open period's file alone.
    AsetaAvoimenTiedostonTarkistus([](const QString& polku) {
        const Kirjanpitoistunto* i = AvoinIstunto();
        return i && i->OnSamaTietokanta(polku);
    });
}

Kirjanpitoistunto& Istunto()
{
    if (!tila().avoin) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Tilikausi ei ole auki"));
    return *tila().avoin;
}

Yhteys::Yhteys(const QString& polku)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku))
        lainattu_ = &i->db();
    else
        oma_ = Tietokanta::Avaa(polku);
}

bool OnkoPaivakirja(const QString& taulu) { return taulu.startsWith(QStringLiteral("pvk"), Qt::CaseSensitive); }
QString PvkSarja(const QString& taulu) { return taulu.mid(3, 2); }

int PvkSarjaNumero(const QString& taulu)
{
    bool ok = false;
    const int n = PvkSarja(taulu).toInt(&ok);
    return ok ? n : 0;
}

QString PvkNayttonimi(const QString& taulu) { return taulu.mid(6); }

QStringList PaivakirjaTaulut(Tietokanta& db)
{
    QStringList t;
    for (const QString& n : db.Taulut())
        if (OnkoPaivakirja(n)) t << n;
    std::stable_sort(t.begin(), t.end(), [](const QString& a, const QString& b) {
        const int sa = PvkSarjaNumero(a), sb = PvkSarjaNumero(b);
        return sa != sb ? sa < sb : a < b;
    });
    return t;
}

QString PaivakirjaSarjalla(Tietokanta& db, int sarja)
{
    const QString nn = QStringLiteral("%1").arg(sarja, 2, 10, QLatin1Char('0'));
    for (const QString& n : db.Taulut())
        if (OnkoPaivakirja(n) && PvkSarja(n) == nn) return n;
    return QString();
}

QString YritysKansioPolku()
{
    if (!gTyoKansio.isEmpty()) return gTyoKansio.endsWith(QLatin1Char('/')) ? gTyoKansio : gTyoKansio + QLatin1Char('/');
    if (gYritysKansio.isEmpty()) return QString();
    return gYritysKansio.endsWith(QLatin1Char('/')) ? gYritysKansio : gYritysKansio + QLatin1Char('/');
}

QString LukitusTiedosto() { return YritysKansioPolku() + QStringLiteral("lukitus.oma"); }

QString LukitusAvain(const QString& tietokantaPolku, const QString& taulu)
{
    // The file name as stored: paths keep their case on Linux.
    return QFileInfo(tietokantaPolku).fileName() + QString::number(PvkSarjaNumero(taulu));
}

bool OnkoPaivakirjaLukittu(const QString& tietokantaPolku, const QString& taulu)
{
    if (YritysKansioPolku().isEmpty() || !QFileInfo::exists(LukitusTiedosto())) return false;
    return fe_LueAsetus(LukitusTiedosto(), QString(), LukitusAvain(tietokantaPolku, taulu)).trimmed() ==
           QStringLiteral("lukittu");
}

void AsetaPaivakirjanLukitus(const QString& tietokantaPolku, const QString& taulu, bool lukittu)
{
    se_IniKirjoita(LukitusTiedosto(), QString(), LukitusAvain(tietokantaPolku, taulu),
                   lukittu ? QStringLiteral("lukittu") : QStringLiteral("avattu"));
}

void MuutaTietokantaa(const QString& polku,
                      const std::function<void(Tietokanta& db, Kirjanpitoistunto* istunto)>& muutos)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku)) {
        IstunnonTapahtuma t(*i);
        muutos(i->db(), i);
        t.Vahvista();
        return;
    }
    auto db = Tietokanta::Avaa(polku);
    {
        Tapahtuma t(*db);
        muutos(*db, nullptr);
        t.Vahvista();
    }
    db->Sulje();
}
