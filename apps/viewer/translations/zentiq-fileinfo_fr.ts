<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-FileCopyrightText: 2026 The Zentiq developers -->
<!-- SPDX-License-Identifier: LGPL-2.1-or-later -->
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FileChooser</name>
    <message>
        <source>Media files (%1)</source>
        <translation>Fichiers multimédias (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Choose media files</source>
        <translation>Choisir des fichiers multimédias</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation>Format de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>Flux vidéo</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec&#xa0;:</translation>
    </message>
    <message>
        <source>Width x Height:</source>
        <translation>Largeur x hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Format d’image&#xa0;:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Débit&#xa0;:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fréquence d’images&#xa0;:</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>Flux audio</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canaux&#xa0;:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Fréquence d’échantillonnage&#xa0;:</translation>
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
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Too many symbolic links</source>
        <translation>Trop de liens symboliques</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Est un dossier</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>N&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Empty file</source>
        <translation>Fichier vide</translation>
    </message>
    <message>
        <source>Not a media file (unrecognised format)</source>
        <translation>Pas un fichier multimédia (format non reconnu)</translation>
    </message>
    <message>
        <source>A still image, not a video or audio file</source>
        <translation>Une image fixe, pas un fichier vidéo ou audio</translation>
    </message>
    <message>
        <source>A playlist or list of other files, which is not read</source>
        <translation>Une liste de lecture ou une liste d&apos;autres fichiers, qui n&apos;est pas lue</translation>
    </message>
    <message>
        <source>Refers to other files, which are not read</source>
        <translation>Renvoie à d&apos;autres fichiers, qui ne sont pas lus</translation>
    </message>
    <message>
        <source>No audio or video stream</source>
        <translation>Aucun flux audio ou vidéo</translation>
    </message>
    <message>
        <source>No audio or video stream that could be identified</source>
        <translation>Aucun flux audio ou vidéo identifiable</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Damaged media file, or one with more than 20000 streams: its header asks for more memory than is given</source>
        <translation>Fichier multimédia endommagé, ou comportant plus de 20000 flux : son en-tête demande plus de mémoire que celle accordée</translation>
    </message>
    <message>
        <source>Carries attached files larger than the reader reads (1 GiB)</source>
        <translation>Contient des fichiers joints plus grands que ce que le lecteur lit (1 Gio)</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>La lecture du fichier a pris trop de temps</translation>
    </message>
    <message>
        <source>Damaged or truncated media file</source>
        <translation>Fichier multimédia endommagé ou tronqué</translation>
    </message>
    <message>
        <source>Its headers are larger than the reader reads</source>
        <translation>Ses en-têtes sont plus grands que ce que le lecteur lit</translation>
    </message>
    <message>
        <source>The media reader could not be started</source>
        <translation>Le lecteur de médias n&apos;a pas pu être démarré</translation>
    </message>
    <message>
        <source>No file asked for</source>
        <translation>Aucun fichier demandé</translation>
    </message>
    <message>
        <source>The media reader was stopped for doing what a reader of files may not do</source>
        <translation>Le lecteur de médias a été arrêté pour avoir fait ce qu&apos;un lecteur de fichiers ne doit pas faire</translation>
    </message>
    <message>
        <source>The media reader stopped while reading the file</source>
        <translation>Le lecteur de médias s&apos;est arrêté pendant la lecture du fichier</translation>
    </message>
</context>
<context>
    <name>SelectionWindow</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Media files</source>
        <translation>Fichiers multimédias</translation>
    </message>
    <message>
        <source>Reading…</source>
        <translation>Lecture…</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>Read %1 of %2 files</source>
        <translation>%1 fichiers lus sur %2</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Print what the dialog shows, then close it.</source>
        <translation>Affiche ce que montre la boîte de dialogue, puis la ferme.</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Media files to show.</source>
        <translation>Fichiers multimédias à afficher.</translation>
    </message>
    <message>
        <source>no file given; see --help</source>
        <translation>aucun fichier indiqué&#xa0;; voir --help</translation>
    </message>
    <message>
        <source>no screen to show the dialog on; use --print or --screenshot PNG, which work without one</source>
        <translation>aucun écran où afficher la boîte de dialogue&#xa0;; utilisez --print ou --screenshot PNG, qui fonctionnent sans écran</translation>
    </message>
    <message>
        <source>Save a picture of the dialog, then close it. The name must end in .png; with several files, a number is put before it (shot-1.png, ...). A file already there is replaced only if it is a PNG picture.</source>
        <translation>Enregistre une image de la boîte de dialogue, puis la ferme. Le nom doit se terminer par .png ; avec plusieurs fichiers, un numéro est placé devant (shot-1.png, ...). Un fichier existant n&apos;est remplacé que s&apos;il s&apos;agit d&apos;une image PNG.</translation>
    </message>
    <message>
        <source>Shows the format and streams of media files.</source>
        <translation>Affiche le format et les flux de fichiers multimédias.</translation>
    </message>
    <message>
        <source>Exit status:
  0  every file was shown
  1  a file could not be read, or the output or a picture
     could not be written
  2  a usage error: an unknown option, no file, a refused
     picture name</source>
        <translation>Code de sortie :
  0  tous les fichiers ont été affichés
  1  un fichier n&apos;a pas pu être lu, ou la sortie ou une image
     n&apos;a pas pu être écrite
  2  une erreur d&apos;utilisation : option inconnue, aucun fichier,
     nom d&apos;image refusé</translation>
    </message>
    <message>
        <source>[--] FILE...</source>
        <translation>[--] FICHIER...</translation>
    </message>
    <message>
        <source>Print what is known of each file as one JSON array, for scripts; starts no dialog.</source>
        <translation>Affiche ce qui est connu de chaque fichier sous la forme d&apos;un tableau JSON, pour les scripts ; n&apos;ouvre aucune boîte de dialogue.</translation>
    </message>
    <message>
        <source>--print, --screenshot and --json need no display and use none.
Every argument after -- is a file. Qt&apos;s own command-line options
are not taken, before -- or after it; its environment variables are.</source>
        <translation>--print, --screenshot et --json n&apos;ont besoin d&apos;aucun affichage et n&apos;en utilisent aucun.
Tout argument après -- est un fichier. Les options de ligne de commande de Qt
ne sont pas acceptées, ni avant -- ni après ; ses variables d&apos;environnement, si.</translation>
    </message>
    <message>
        <source>--json goes with neither --print nor --screenshot</source>
        <translation>--json ne va ni avec --print ni avec --screenshot</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Tout copier</translation>
    </message>
</context>
<context>
    <name>Zentiq::Gui::FileInfoDialog</name>
    <message numerus="yes">
        <source>%1 sec</source>
        <translation>
            <numerusform>%1 s</numerusform>
            <numerusform>%1 s</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Zentiq::Util</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
</TS>
