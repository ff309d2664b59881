#pragma once
// The result grid of a statement: text cells, rows 1..R (row i belongs to
// frame row i), columns 1..B x (L - 1). Block b starts at column
// F = (b - 1) x (L - 1) + 1; a row of level l writes into column F + L - l.
//
// A cell is empty or the text of an amount in whole cents formatted with
// the blank-grouped pattern and the decimal comma ("1 234,56", "-70,00").
// Every reader re-parses the cells with the tolerant reading below, so a sum
// is the sum of the figures as shown.
#include <QString>
#include "common/sentit.h"
#include <QtGlobal>
#include <vector>

// The amount in cents as the grid shows it: "### ### ##0.00" with the
// Finnish decimal comma; never "-0,00".
QString TpMuotoile(qint64 sentit);

// The column of level l in the block starting at column F of a frame of depth L.
constexpr int tpSarake(int F, int L, int l) { return F + L - l; }

class TpTaulukko {
public:
    TpTaulukko() = default;
    TpTaulukko(int riveja, int sarakkeita) { Mitoita(riveja, sarakkeita); }
    // Every cell empty.
    void Mitoita(int riveja, int sarakkeita);
    // Rows 1..riveja keeping those that stay.
    void MitoitaRivit(int riveja);
    int Riveja() const { return riveja_; }
    int Sarakkeita() const { return sarakkeita_; }
    bool Sisalla(int rivi, int sarake) const
    {
        return rivi >= 1 && rivi <= riveja_ && sarake >= 1 && sarake <= sarakkeita_;
    }
    // Fails with Virhe 9 outside the grid.
    QString& operator()(int rivi, int sarake);
    const QString& operator()(int rivi, int sarake) const;
    qint64 Sentit(int rivi, int sarake) const { return SentitTekstista((*this)(rivi, sarake)); }

private:
    int riveja_ = 0, sarakkeita_ = 0;
    std::vector<QString> solut_;
};
