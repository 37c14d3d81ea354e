#pragma once
// The application's menu commands, registered under their menu-item names at start-up.

#include <QString>
#include <QUrl>

class MenuCommands;

// Registers the command of every menu item, in menu order (see menuItemNames()). Items whose
// window or routine comes later are registered with no command yet.
void registerMenuCommands(MenuCommands& app);

// An http or https address with a host: the only addresses the program opens or fetches.
bool isWebUrl(const QUrl& url);
// The vendor's address as a web address to open: only an http or https address with a host,
// else an empty QUrl.
QUrl homePageUrl(const QString& setting);

// Opens the vendor's web site (Web/Home of "VLS.ini") in the default browser; does nothing
// when the setting holds no http or https address.
void gmOpenHomePage();
