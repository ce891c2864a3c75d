<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-FileCopyrightText: 2026 The Zentiq developers -->
<!-- SPDX-License-Identifier: LGPL-2.1-or-later -->
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FileChooser</name>
    <message>
        <source>Media files (%1)</source>
        <translation>Mediendateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose media files</source>
        <translation>Mediendateien wählen</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation>Dateiformat:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>Videostream</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Width x Height:</source>
        <translation>Breite x Höhe:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>Audiostream</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Reader</name>
    <message>
        <source>No such file</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Too many symbolic links</source>
        <translation>Zu viele symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Ordner</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Empty file</source>
        <translation>Leere Datei</translation>
    </message>
    <message>
        <source>Not a media file (unrecognised format)</source>
        <translation>Keine Mediendatei (unbekanntes Format)</translation>
    </message>
    <message>
        <source>A still image, not a video or audio file</source>
        <translation>Ein Standbild, keine Video- oder Audiodatei</translation>
    </message>
    <message>
        <source>A playlist or list of other files, which is not read</source>
        <translation>Eine Wiedergabeliste oder Liste anderer Dateien, die nicht gelesen wird</translation>
    </message>
    <message>
        <source>Refers to other files, which are not read</source>
        <translation>Verweist auf andere Dateien, die nicht gelesen werden</translation>
    </message>
    <message>
        <source>No audio or video stream</source>
        <translation>Kein Audio- oder Videostream</translation>
    </message>
    <message>
        <source>No audio or video stream that could be identified</source>
        <translation>Kein erkennbarer Audio- oder Videostream</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Damaged media file, or one with more than 20000 streams: its header asks for more memory than is given</source>
        <translation>Beschädigte Mediendatei oder eine mit mehr als 20000 Streams: ihr Header verlangt mehr Speicher, als zur Verfügung steht</translation>
    </message>
    <message>
        <source>Carries attached files larger than the reader reads (1 GiB)</source>
        <translation>Enthält angehängte Dateien, die größer sind, als der Leser liest (1 GiB)</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>Das Lesen der Datei dauerte zu lange</translation>
    </message>
    <message>
        <source>Damaged or truncated media file</source>
        <translation>Beschädigte oder abgeschnittene Mediendatei</translation>
    </message>
    <message>
        <source>Its headers are larger than the reader reads</source>
        <translation>Seine Header sind größer, als der Leser liest</translation>
    </message>
    <message>
        <source>The media reader could not be started</source>
        <translation>Der Medienleser konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>No file asked for</source>
        <translation>Keine Datei angefordert</translation>
    </message>
    <message>
        <source>The media reader was stopped for doing what a reader of files may not do</source>
        <translation>Der Medienleser wurde angehalten, weil er tat, was ein Dateileser nicht tun darf</translation>
    </message>
    <message>
        <source>The media reader stopped while reading the file</source>
        <translation>Der Medienleser brach beim Lesen der Datei ab</translation>
    </message>
</context>
<context>
    <name>SelectionWindow</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Media files</source>
        <translation>Mediendateien</translation>
    </message>
    <message>
        <source>Reading…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Read %1 of %2 files</source>
        <translation>%1 von %2 Dateien gelesen</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Print what the dialog shows, then close it.</source>
        <translation>Gibt aus, was der Dialog zeigt, und schließt ihn dann.</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Media files to show.</source>
        <translation>Anzuzeigende Mediendateien.</translation>
    </message>
    <message>
        <source>no file given; see --help</source>
        <translation>keine Datei angegeben; siehe --help</translation>
    </message>
    <message>
        <source>no screen to show the dialog on; use --print or --screenshot PNG, which work without one</source>
        <translation>kein Bildschirm, auf dem der Dialog erscheinen kann; --print und --screenshot PNG gehen auch ohne</translation>
    </message>
    <message>
        <source>Save a picture of the dialog, then close it. The name must end in .png; with several files, a number is put before it (shot-1.png, ...). A file already there is replaced only if it is a PNG picture.</source>
        <translation>Speichert ein Bild des Dialogs und schließt ihn dann. Der Name muss auf .png enden; bei mehreren Dateien wird eine Nummer davor gesetzt (shot-1.png, ...). Eine vorhandene Datei wird nur ersetzt, wenn sie ein PNG-Bild ist.</translation>
    </message>
    <message>
        <source>Shows the format and streams of media files.</source>
        <translation>Zeigt Format und Datenströme von Mediendateien.</translation>
    </message>
    <message>
        <source>Exit status:
  0  every file was shown
  1  a file could not be read, or the output or a picture
     could not be written
  2  a usage error: an unknown option, no file, a refused
     picture name</source>
        <translation>Rückgabewert:
  0  jede Datei wurde gezeigt
  1  eine Datei konnte nicht gelesen oder die Ausgabe oder ein Bild
     nicht geschrieben werden
  2  ein Aufruffehler: eine unbekannte Option, keine Datei, ein
     abgelehnter Bildname</translation>
    </message>
    <message>
        <source>[--] FILE...</source>
        <translation>[--] DATEI...</translation>
    </message>
    <message>
        <source>Print what is known of each file as one JSON array, for scripts; starts no dialog.</source>
        <translation>Gibt für Skripte als ein JSON-Array aus, was von jeder Datei bekannt ist; öffnet keinen Dialog.</translation>
    </message>
    <message>
        <source>--print, --screenshot and --json need no display and use none.
Every argument after -- is a file. Qt&apos;s own command-line options
are not taken, before -- or after it; its environment variables are.</source>
        <translation>--print, --screenshot und --json brauchen keine Anzeige und nutzen keine.
Jedes Argument nach -- ist eine Datei. Qts eigene Befehlszeilenoptionen
werden nicht angenommen, weder vor -- noch danach; seine Umgebungsvariablen schon.</translation>
    </message>
    <message>
        <source>--json goes with neither --print nor --screenshot</source>
        <translation>--json geht weder mit --print noch mit --screenshot</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Alles kopieren</translation>
    </message>
</context>
<context>
    <name>Zentiq::Gui::FileInfoDialog</name>
    <message numerus="yes">
        <source>%1 sec</source>
        <translation>
            <numerusform>%1 Sek.</numerusform>
            <numerusform>%1 Sek.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Zentiq::Util</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
</TS>
