#pragma once
// Alternate-voucher colouring: a voucher is a run of adjacent rows with the
// same number and type; every second run (the second, the fourth …) is
// highlighted. The parity is computed once over the journal and, after a
// commit, again only from the changed row onward.
#include <QString>
#include <QVariant>
#include <vector>

struct TositeAvain {
    QVariant nro;
    QString laji;
    bool operator==(const TositeAvain& o) const
    {
        return nro.toString() == o.nro.toString() && laji.trimmed() == o.laji.trimmed();
    }
};

// `parit` is brought to the size of `rivit`; rows from `alkaen` on are
// recomputed (the parity of row `alkaen` - 1 is taken as it stands).
void PaivitaTositeparit(const std::vector<TositeAvain>& rivit, std::vector<char>& parit, size_t alkaen = 0);

// Only row `rivi` changed, or was appended, since `parit` was computed over
// `rivit`: the parity is recomputed from that row and the walk stops where it
// runs as before, since the rows after it are as they were.
void PaivitaTositeparitRivista(const std::vector<TositeAvain>& rivit, std::vector<char>& parit, size_t rivi);
