; SPDX-License-Identifier: GPL-3.0-or-later
; The oldest Windows the program runs on, and what both installers say on an older one (after the
; product's name); read by installer.nsi and wxs.py. Qt 6.4 runs on Windows 10 1809 (build 17763)
; and later.
!define MIN_WINDOWS_BUILD 17763
!define OLD_WINDOWS_REFUSAL "richiede Windows 10 versione 1809 o successiva, oppure Windows 11. Questo computer ha una versione di Windows più vecchia: l'installazione non può continuare."
