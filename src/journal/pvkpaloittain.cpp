#include "journal/pvkpaloittain.h"

#include "platform/db/tietokanta.h"

PvkPaloittain::PvkPaloittain(Tietokanta& db, const QString& valinta, const QString& taulu, int avain, bool edelle,
                             qint64 pala, std::optional<qint64> viimeinen)
    : db_(db),
      sql_(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(valinta, Lainaa(taulu), Lainaa(kRivijarjestys))),
      avain_(avain),
      edelle_(edelle),
      pala_(pala > 0 ? pala : kPala)
{
    if (!viimeinen) viimeinen = ViimeinenAvain(db, taulu);
    loppu_ = !viimeinen;
    viimeinen_ = viimeinen.value_or(0);
}

std::optional<qint64> PvkPaloittain::ViimeinenAvain(Tietokanta& db, const QString& taulu)
{
    const QVariant v = db.Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(taulu)));
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

PvkPaloittain::~PvkPaloittain() = default;

void PvkPaloittain::aloitaPala()
{
    // The keys are the walk's own numbers, written into the statement: a
    // slice read ahead takes no bound values.
    QString ehto = QStringLiteral(" <= %1").arg(viimeinen_);
    if (!alussa_) ehto += QStringLiteral(" AND %1 > %2").arg(Lainaa(kRivijarjestys)).arg(edellinen_);
    const QString sql =
        sql_ + ehto + QStringLiteral(" ORDER BY %1 LIMIT %2").arg(Lainaa(kRivijarjestys)).arg(pala_);
    lukija_.reset();
    lukija_ = edelle_ ? std::make_unique<Lukija>(db_, sql, Lukija::LueEdelle{}) : std::make_unique<Lukija>(db_, sql);
    alussa_ = false;
    palassa_ = 0;
    ++paloja_;
}

bool PvkPaloittain::Seuraava()
{
    for (;;) {
        if (loppu_) return false;
        if (!lukija_) aloitaPala();
        if (lukija_->Seuraava()) {
            edellinen_ = lukija_->Kokonaisluku(avain_);
            ++palassa_;
            return true;
        }
        // The slice is read: its statement ends before the next begins.
        const bool taysi = palassa_ >= pala_;
        lukija_.reset();
        if (!taysi || edellinen_ >= viimeinen_) {
            loppu_ = true;
            return false;
        }
    }
}
