#pragma once

class QString;

// Hand an address to the desktop's default handler. Nothing is reported when no browser or mail
// program is set up.
void OpenWebAddress(const QString& address);
void OpenHomePage();
// The mail program, with a new message to the contact address.
void OpenMailTo();
