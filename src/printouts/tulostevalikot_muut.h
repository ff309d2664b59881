#pragma once
// The journal window's print menu items for the balance list, the journal
// with account names, the posting voucher, the memo vouchers, the voucher
// labels and the voucher-number memo.

void menuTulostaSaldoluRuudulle();
void menuTulostaSaldoluPaperille();
void menuTulostaSaldoluLeikeTasa();
void menuTulostaSaldoluLeikeTab();
void menuTulostaSaldoluLevylleTasa();
void menuTulostaSaldoluLevylleTab();
void menuTulostaSaldoluLevylleErotin();

void mnuTulostaMuistiotosite();
void menuTiedostoMuistiotosite();
void mnuVientimuistio();
