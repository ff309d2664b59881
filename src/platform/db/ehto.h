#pragma once
// The criteria text of the recordset's Find methods, parsed once and then
// evaluated on rows in memory; the text never reaches the engine.
//
// Grammar: comparisons = <> < > <= >=, [NOT] LIKE with the old wildcards,
// [NOT] BETWEEN a AND b (bounds included), Is [Not] Null and IsNull(x), AND,
// OR, NOT, parentheses; operands are field names bare or in [brackets], texts
// in 'single' or "double" quotes (a doubled quote stands for itself), numbers
// with a '.' decimal point (a leading minus allowed), True, False and Null.
// Texts compare case-blind in the SUOMI order; a text against a number
// compares as numbers when the text is one, a date field against a text
// "d.m.yyyy" (or ISO) as dates. A comparison with Null is neither true nor
// false, so the row does not match. Date literals #…# are refused (3075).
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Ehto {
public:
    // `sarake` gives the position of a field name (-1 when none); an unknown
    // name fails with TuntematonNimi, a malformed text with Syntaksivirhe.
    Ehto(const QString& teksti, const std::function<int(const QString&)>& sarake);
    ~Ehto();
    Ehto(Ehto&&) noexcept;
    Ehto& operator=(Ehto&&) noexcept;

    const QString& Teksti() const { return teksti_; }
    // True when the row whose fields `arvo` reads satisfies the criteria.
    bool Tayttyy(const std::function<QVariant(int)>& arvo) const;

    struct Solmu;

private:
    QString teksti_;
    std::unique_ptr<Solmu> juuri_;
};
