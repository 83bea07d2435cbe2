<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>korvel::AboutBox</name>
    <message>
        <source>Read me: </source>
        <translation>Liesmich: </translation>
    </message>
    <message>
        <source>About Korvel</source>
        <translation>Über Korvel</translation>
    </message>
    <message>
        <source> Korvel</source>
        <translation> Korvel</translation>
    </message>
    <message>
        <source>for Linux desktops</source>
        <translation>für Linux-Desktops</translation>
    </message>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>Rules: the Help menu</source>
        <translation>Regeln: im Menü Hilfe</translation>
    </message>
    <message>
        <source>Help file: Korvel.hlp</source>
        <translation>Hilfedatei: Korvel.de.hlp</translation>
    </message>
    <message>
        <source>Animated board</source>
        <translation>Bewegtes Spielbrett</translation>
    </message>
    <message>
        <source>Korvel icon: a group of four blocks</source>
        <translation>Korvel-Symbol: eine Gruppe aus vier Blöcken</translation>
    </message>
    <message>
        <source>Icon: an open book</source>
        <translation>Symbol: ein offenes Buch</translation>
    </message>
    <message>
        <source>Icon: a telephone</source>
        <translation>Symbol: ein Telefon</translation>
    </message>
    <message>
        <source>The Korvel project 1996</source>
        <translation>Das Korvel-Projekt 1996</translation>
    </message>
</context>
<context>
    <name>korvel::Announcer</name>
    <message>
        <source>Zap spent, %1</source>
        <translation>Blitz verbraucht, %1</translation>
    </message>
    <message>
        <source>Piece %1</source>
        <translation>Teil %1</translation>
    </message>
    <message>
        <source>Turned, %1</source>
        <translation>Gedreht, %1</translation>
    </message>
    <message>
        <source>Laid, the Dump group is now %1</source>
        <translation>Gelegt, die Gruppe der Halde ist jetzt %1</translation>
    </message>
    <message>
        <source>%1 points, score %2</source>
        <translation>%1 Punkte, Punktestand %2</translation>
    </message>
    <message>
        <source>Zap earned, %1</source>
        <translation>Blitz verdient, %1</translation>
    </message>
    <message>
        <source>Refused: no piece chosen</source>
        <translation>Abgelehnt: kein Teil gewählt</translation>
    </message>
    <message>
        <source>Refused: a dead block in the piece</source>
        <translation>Abgelehnt: ein toter Block im Teil</translation>
    </message>
    <message>
        <source>Refused: a dead block under the piece</source>
        <translation>Abgelehnt: ein toter Block unter dem Teil</translation>
    </message>
    <message>
        <source>Refused: purple takes only white</source>
        <translation>Abgelehnt: Lila nimmt nur Weiß</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Resumed</source>
        <translation>Fortgesetzt</translation>
    </message>
    <message>
        <source>Game over, score %1</source>
        <translation>Spiel vorbei, Punktestand %1</translation>
    </message>
    <message>
        <source>The block under the cursor died</source>
        <translation>Der Block unter dem Cursor ist gestorben</translation>
    </message>
    <message>
        <source>The block under the cursor is now %1</source>
        <translation>Der Block unter dem Cursor ist jetzt %1</translation>
    </message>
    <message>
        <source>zaps in hand: %1</source>
        <translation>Blitze übrig: %1</translation>
    </message>
</context>
<context>
    <name>korvel::BlockWords</name>
    <message>
        <source>white</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>lila</translation>
    </message>
    <message>
        <source>dead</source>
        <translation>tot</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>top left %1, top right %2, bottom left %3, bottom right %4</source>
        <translation>oben links %1, oben rechts %2, unten links %3, unten rechts %4</translation>
    </message>
</context>
<context>
    <name>korvel::BoardAccessible</name>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Dead</source>
        <translation>Tot</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>%1, age %2 of %3</source>
        <translation>%1, Alter %2 von %3</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>column %1, row %2</source>
        <translation>Spalte %1, Zeile %2</translation>
    </message>
</context>
<context>
    <name>korvel::BoardInput</name>
    <message>
        <source>Block age : %1</source>
        <translation>Blockalter : %1</translation>
    </message>
    <message>
        <source>Dump : %1</source>
        <translation>Halde : %1</translation>
    </message>
    <message>
        <source>Korvel : %1</source>
        <translation>Korvel : %1</translation>
    </message>
</context>
<context>
    <name>korvel::CommandLine</name>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>Option „%1“ braucht einen Wert</translation>
    </message>
    <message>
        <source>&apos;--timed&apos; and &apos;--strategy&apos; cannot be given together</source>
        <translation>„--timed“ und „--strategy“ können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>Usage: korvel [--timed | --strategy] [--help] [--version] [Qt options]
Korvel, an action and strategy puzzle game of coloured blocks.

      --timed        start a game against time at once
      --strategy     start a strategy game, without timing, at once
  -h, --help         show this help and exit
      --version      show the version and exit

Qt&apos;s options are read too, such as -platform name, -display name,
-style name and -reverse. The rules are in the game&apos;s Help menu.
</source>
        <translation>Aufruf: korvel [--timed | --strategy] [--help] [--version] [Qt-Optionen]
Korvel, ein Action- und Strategie-Denkspiel mit farbigen Blöcken.

      --timed        gleich ein Spiel gegen die Zeit beginnen
      --strategy     gleich ein Strategiespiel ohne Zeitmessung beginnen
  -h, --help         diese Hilfe zeigen und beenden
      --version      die Version zeigen und beenden

Auch die Optionen von Qt werden gelesen, etwa -platform Name, -display Name,
-style Name und -reverse. Die Regeln stehen im Menü Hilfe des Spiels.
</translation>
    </message>
</context>
<context>
    <name>korvel::EventSound</name>
    <message>
        <source>A move, a zap, an ageing Korvel or a new level</source>
        <translation>Ein Zug, ein Blitz, ein alternder Korvel oder eine neue Stufe</translation>
    </message>
</context>
<context>
    <name>korvel::GameAssembly</name>
    <message>
        <source>Korvel 2.0</source>
        <translation>Korvel 2.0</translation>
    </message>
    <message>
        <source>Your settings could not be saved in the file</source>
        <translation>Ihre Einstellungen konnten nicht gespeichert werden in der Datei</translation>
    </message>
    <message>
        <source>When the game was last ended by the system, your settings could not be saved in the file</source>
        <translation>Als das Spiel zuletzt vom System beendet wurde, konnten Ihre Einstellungen nicht gespeichert werden in der Datei</translation>
    </message>
    <message>
        <source>The game kept at the last close was altered in the settings file and cannot be resumed.</source>
        <translation>Das beim letzten Schließen aufbewahrte Spiel wurde in der Einstellungsdatei verändert und kann nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>The game kept at the last close was kept by another version of Korvel and cannot be resumed.</source>
        <translation>Das beim letzten Schließen aufbewahrte Spiel stammt von einer anderen Version von Korvel und kann nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>A timed game</source>
        <translation>Ein Spiel gegen die Zeit</translation>
    </message>
    <message>
        <source>A strategy game</source>
        <translation>Ein Strategiespiel</translation>
    </message>
    <message>
        <source>%1 with a score of %2 was left unfinished at the last close.</source>
        <translation>%1 mit %2 Punkten blieb beim letzten Schließen unfertig.</translation>
    </message>
    <message>
        <source>Do you want to resume it?</source>
        <translation>Möchten Sie es fortsetzen?</translation>
    </message>
</context>
<context>
    <name>korvel::HelpDesk</name>
    <message>
        <source>Korvel Help</source>
        <translation>Korvel-Hilfe</translation>
    </message>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation>Die Hilfedatei %1 hat kein Thema %2.</translation>
    </message>
</context>
<context>
    <name>korvel::HelpFile</name>
    <message>
        <source>The help file %1 cannot be read: %2.</source>
        <translation>Die Hilfedatei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The help file %1 holds no topics.</source>
        <translation>Die Hilfedatei %1 enthält keine Themen.</translation>
    </message>
</context>
<context>
    <name>korvel::HelpViewer</name>
    <message>
        <source>Korvel Help</source>
        <translation>Korvel-Hilfe</translation>
    </message>
    <message>
        <source>Type a word to find it in the index</source>
        <translation>Tippen Sie ein Wort, um es im Index zu finden</translation>
    </message>
    <message>
        <source>Words to search for</source>
        <translation>Zu suchende Wörter</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back to the topic shown before (%1)</source>
        <translation>Zurück zum vorher gezeigten Thema (%1)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Forward to the topic shown next (%1)</source>
        <translation>Vorwärts zum danach gezeigten Thema (%1)</translation>
    </message>
</context>
<context>
    <name>korvel::HighScoreList</name>
    <message>
        <source>Corrupted</source>
        <translation>Beschädigt</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Unterbrochen</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Your score of %1 is the new high score!</source>
        <translation>Ihre Punktzahl von %1 ist der neue Bestwert!</translation>
    </message>
    <message>
        <source>Your score of %1 is among the 10 best.</source>
        <translation>Ihre Punktzahl von %1 gehört zu den 10 besten.</translation>
    </message>
    <message>
        <source>Game over : Best 10 scores</source>
        <translation>Spiel vorbei : Die 10 Besten</translation>
    </message>
    <message>
        <source>Enter your name:</source>
        <translation>Geben Sie Ihren Namen ein:</translation>
    </message>
    <message>
        <source>High scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Your score could not be saved in the file</source>
        <translation>Ihre Punktzahl konnte nicht gespeichert werden in der Datei</translation>
    </message>
    <message>
        <source>There are no high scores to show.</source>
        <translation>Es gibt noch keine Bestwerte.</translation>
    </message>
    <message>
        <source>Clear high scores</source>
        <translation>Bestenliste löschen</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source> [Strategy]</source>
        <translation> [Strategie]</translation>
    </message>
</context>
<context>
    <name>korvel::MainWindow</name>
    <message>
        <source>Dump</source>
        <translation>Halde</translation>
    </message>
    <message>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Teile</translation>
    </message>
    <message>
        <source>Zap left</source>
        <translation>Verbleibender Blitz</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;High scores...</source>
        <translation>&amp;Bestenliste...</translation>
    </message>
    <message>
        <source>&amp;Clear high scores</source>
        <translation>Bestenliste &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>How to get &amp;help</source>
        <translation>Hilfe &amp;benutzen</translation>
    </message>
    <message>
        <source>&amp;About Korvel...</source>
        <translation>Über &amp;Korvel...</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source> Score</source>
        <translation> Punkte</translation>
    </message>
    <message>
        <source> Pieces</source>
        <translation> Teile</translation>
    </message>
    <message>
        <source> Zaps</source>
        <translation> Blitze</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>korvel::NamedControls</name>
    <message>
        <source>More buttons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
</context>
<context>
    <name>korvel::OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Korvel on the left side </source>
        <translation>Korvel auf der linken Seite </translation>
    </message>
    <message>
        <source>New block in Korvel or Dump</source>
        <translation>Neuer Block in Korvel oder Halde</translation>
    </message>
    <message>
        <source>Brand new</source>
        <translation>Ganz neu</translation>
    </message>
    <message>
        <source>Degree younger</source>
        <translation>Stufen jünger</translation>
    </message>
    <message>
        <source>Lives</source>
        <translation>Leben</translation>
    </message>
    <message>
        <source>White block frequency</source>
        <translation>Häufigkeit weißer Blöcke</translation>
    </message>
    <message>
        <source>Maximum available zaps</source>
        <translation>Höchstzahl an Blitzen</translation>
    </message>
    <message>
        <source>Zaps</source>
        <translation>Blitze</translation>
    </message>
    <message>
        <source>Shapes on blocks</source>
        <translation>Formen auf Blöcken</translation>
    </message>
    <message>
        <source>Right-click controls for Help</source>
        <translation>Rechtsklick auf ein Element für Hilfe</translation>
    </message>
    <message>
        <source>Apply settings</source>
        <translation>Einstellungen übernehmen</translation>
    </message>
    <message>
        <source>Easiest settings, lowest score</source>
        <translation>Leichteste Einstellungen, niedrigste Punktzahl</translation>
    </message>
    <message>
        <source>Hardest settings, highest score</source>
        <translation>Schwerste Einstellungen, höchste Punktzahl</translation>
    </message>
    <message>
        <source>Help on options</source>
        <translation>Hilfe zu den Optionen</translation>
    </message>
    <message>
        <source>Close options. Do not apply settings.</source>
        <translation>Optionen schließen. Einstellungen nicht übernehmen.</translation>
    </message>
    <message>
        <source>Pause when the window loses the focus</source>
        <translation>Pause, wenn das Fenster den Fokus verliert</translation>
    </message>
    <message>
        <source>Keep an unfinished game</source>
        <translation>Ein unfertiges Spiel aufbewahren</translation>
    </message>
</context>
<context>
    <name>korvel::PieceAccessible</name>
    <message>
        <source>Piece</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>korvel::PlayStates</name>
    <message>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
    <message>
        <source>Game stopped</source>
        <translation>Spiel abgebrochen</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spiel vorbei</translation>
    </message>
    <message>
        <source>You scored %1</source>
        <translation>Sie haben %1 Punkte erzielt</translation>
    </message>
</context>
<context>
    <name>korvel::SettingsStore</name>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a named pipe</source>
        <translation>sie ist eine benannte Pipe</translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation>sie ist ein Socket</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>sie ist ein Gerät</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a link to a file that does not exist</source>
        <translation>sie ist ein Verweis auf eine Datei, die es nicht gibt</translation>
    </message>
    <message>
        <source>cannot write the settings file %1: %2</source>
        <translation>die Einstellungsdatei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>there is no home folder: the settings last as long as the game runs</source>
        <translation>es gibt keinen Persönlichen Ordner: Die Einstellungen gelten, solange das Spiel läuft</translation>
    </message>
    <message>
        <source>the settings file %1 is not read, %2: the game starts with the defaults and leaves it as it is</source>
        <translation>die Einstellungsdatei %1 wird nicht gelesen, %2: Das Spiel beginnt mit den Vorgaben und lässt sie, wie sie ist</translation>
    </message>
    <message>
        <source>HOME names no folder: the settings file is %1</source>
        <translation>HOME nennt keinen Ordner: Die Einstellungsdatei ist %1</translation>
    </message>
    <message>
        <source>there is no home folder to keep it in</source>
        <translation>es gibt keinen Persönlichen Ordner, in dem sie liegen könnte</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>another program kept its lock file %1 locked</source>
        <translation>ein anderes Programm hielt ihre Sperrdatei %1 gesperrt</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be locked, %2</source>
        <translation>ihre Sperrdatei %1 lässt sich nicht sperren, %2</translation>
    </message>
    <message>
        <source>the reason is not known</source>
        <translation>der Grund ist nicht bekannt</translation>
    </message>
</context>
<context>
    <name>korvel::SplashWindow</name>
    <message>
        <source>Korvel 2.0</source>
        <translation>Korvel 2.0</translation>
    </message>
</context>
<context>
    <name>korvel::StartUp</name>
    <message>
        <source>No mouse detected</source>
        <translation>Keine Maus gefunden</translation>
    </message>
    <message>
        <source>You cannot play Korvel without a mouse.</source>
        <translation>Ohne Maus können Sie Korvel nicht spielen.</translation>
    </message>
    <message>
        <source>Korvel 2.0</source>
        <translation>Korvel 2.0</translation>
    </message>
    <message>
        <source>Korvel 2.0 is already running.</source>
        <translation>Korvel 2.0 läuft bereits.</translation>
    </message>
    <message>
        <source>there is no runtime folder to hold the lock</source>
        <translation>es gibt keinen Laufzeitordner für die Sperre</translation>
    </message>
    <message>
        <source>%1 cannot be locked</source>
        <translation>%1 lässt sich nicht sperren</translation>
    </message>
    <message>
        <source>%1; running without the check for another copy</source>
        <translation>%1; das Spiel läuft ohne Prüfung auf eine andere Kopie</translation>
    </message>
</context>
<context>
    <name>korvel::StatusBar</name>
    <message>
        <source>New high score</source>
        <translation>Neuer Bestwert</translation>
    </message>
    <message>
        <source>Score factor</source>
        <translation>Punktefaktor</translation>
    </message>
    <message>
        <source>Score factor : %1</source>
        <translation>Punktefaktor : %1</translation>
    </message>
    <message>
        <source>Free space in Dump : %1</source>
        <translation>Frei auf der Halde : %1</translation>
    </message>
    <message>
        <source>Live blocks in Korvel : %1</source>
        <translation>Lebend im Korvel : %1</translation>
    </message>
    <message>
        <source>High score : %1</source>
        <translation>Bestwert : %1</translation>
    </message>
</context>
<context>
    <name>korvel::Toolbar</name>
    <message>
        <source>Normal game, play against time</source>
        <translation>Normales Spiel, gegen die Zeit</translation>
    </message>
    <message>
        <source>Strategy game, no timing</source>
        <translation>Strategiespiel, ohne Zeitmessung</translation>
    </message>
    <message>
        <source>Level 1 (15 seconds)</source>
        <translation>Stufe 1 (15 Sekunden)</translation>
    </message>
    <message>
        <source>Level 2 (13.5 seconds)</source>
        <translation>Stufe 2 (13,5 Sekunden)</translation>
    </message>
    <message>
        <source>Level 3 (12 seconds)</source>
        <translation>Stufe 3 (12 Sekunden)</translation>
    </message>
    <message>
        <source>Level 4 (10.5 seconds)</source>
        <translation>Stufe 4 (10,5 Sekunden)</translation>
    </message>
    <message>
        <source>Level 5 (9 seconds)</source>
        <translation>Stufe 5 (9 Sekunden)</translation>
    </message>
    <message>
        <source>Level 6 (7.5 seconds)</source>
        <translation>Stufe 6 (7,5 Sekunden)</translation>
    </message>
    <message>
        <source>Level 7 (6 seconds)</source>
        <translation>Stufe 7 (6 Sekunden)</translation>
    </message>
    <message>
        <source>Level 8 (4.5 seconds)</source>
        <translation>Stufe 8 (4,5 Sekunden)</translation>
    </message>
    <message>
        <source>Level 9 (3 seconds)</source>
        <translation>Stufe 9 (3 Sekunden)</translation>
    </message>
    <message>
        <source>Level 10 (1.5 seconds)</source>
        <translation>Stufe 10 (1,5 Sekunden)</translation>
    </message>
    <message>
        <source>Single anti-clockwise turn in korvel</source>
        <translation>Einzelne Drehung gegen den Uhrzeigersinn im Korvel</translation>
    </message>
    <message>
        <source>Multiple turns in korvel</source>
        <translation>Mehrfache Drehungen im Korvel</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>korvel::WhatsThisHelp</name>
    <message>
        <source>What&apos;s this?</source>
        <translation>Was ist das?</translation>
    </message>
</context>
</TS>
