#pragma once

// The answer of a modal window or message box. QDialog::Accepted (1) is
// mrOk; a window closed without an answer (QDialog::Rejected, 0) reads as
// mrCancel, as closing a modal window did in the class library.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrOK = mrOk,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};
