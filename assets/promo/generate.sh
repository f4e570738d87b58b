#!/bin/sh
# Rebuilds the offline cross-promotion folder (lists, link files and pictures) with ImageMagick.
# Run from anywhere: sh assets/promo/generate.sh. The output is committed; running it again gives
# the same texts and pictures of the same games.
set -eu
cd "$(dirname "$0")"

STORE="https://play.google.com/store/apps/details?id="
FONT=DejaVu-Sans-Bold
GAMES="Canyon_Rally Harbor_Chase Neon_Drift Desert_Jump Ice_Loop Sky_Ramp Night_Runner Dune_Buggy"
COLOURS="#d9480f #1971c2 #ae3ec9 #e8a317 #15aabf #2f9e44 #343a40 #a61e4d"

package() { echo "com.zendrift.$(echo "$1" | tr -d _ | tr 'A-Z' 'a-z')"; }
title() { echo "$1" | tr _ ' '; }
nth() { echo "$2" | tr ' ' '\n' | sed -n "$1p"; }

# A picture: size, colour, big line, small line, file.
picture() {
    convert -size "$1" "gradient:$2-#101018" -gravity center -fill white -font "$FONT" \
        -pointsize "$3" -annotate +0-10 "$4" -pointsize "$(($3 / 3))" -annotate "+0+$(($3))" "$5" \
        -strip -quality 72 "$6"
}

# Interstitials: eight games in both orientations, and the list of their store links (one
# line, comma separated, no line break: the top-new-games button splits it on commas only).
mkdir -p inst potrait/inst builtin native zdl00 zdg00
list=""
for n in 1 2 3 4 5 6 7 8; do
    game=$(nth "$n" "$GAMES")
    colour=$(nth "$n" "$COLOURS")
    picture 640x360 "$colour" 56 "$(title "$game")" "Play it free now" "inst/$n.jpg"
    picture 360x640 "$colour" 40 "$(title "$game")" "Play it free now" "potrait/inst/$n.jpg"
    list="$list${list:+,}$STORE$(package "$game")"
done
printf '%s' "$list" > inst/inst_links.html
printf '%s' "$list" > potrait/inst/inst_links.html

# Native games: the list of this game's package (entries "name-name-folder"), then each game's
# entry (link, name) and icon under its folder.
native=""
for n in 1 2 3 4 5; do
    game=$(nth "$n" "$GAMES")
    entry=$(echo "$game" | tr _ - | tr 'A-Z' 'a-z')
    native="$native$entry-native\n"
    printf '%s,%s' "$STORE$(package "$game")" "$(title "$game")" > "native/$entry.html"
    convert -size 128x128 "gradient:$(nth "$n" "$COLOURS")-#101018" -gravity center -fill white \
        -font "$FONT" -pointsize 44 -annotate +0+0 "$(echo "$game" | cut -c1)" -strip -quality 80 \
        "native/$entry.jpg"
done
mkdir -p com.zendrift.stunts
printf "$native" > com.zendrift.stunts/links.html

# The views' built-in entries, shown before anything is downloaded.
picture 640x360 "#495057" 48 "Zendrift Games" "More stunt games" builtin/inst_0.jpg
for n in 1 2 3 4 5; do
    game=$(nth "$((n + 3))" "$GAMES")
    convert -size 128x128 "gradient:$(nth "$((n + 3))" "$COLOURS")-#202028" -gravity center \
        -fill white -font "$FONT" -pointsize 44 -annotate +0+0 "$(echo "$game" | cut -c1)" \
        -strip -quality 80 "builtin/icon_$n.jpg"
done

# More-games link files of account 0 of both account tables: one address each, no line break.
for n in 1 2 3; do
    printf '%s' "https://play.google.com/store/apps/developer?id=Zendrift+Games" > "zdl00/zdl00_$n.html"
    printf '%s' "https://play.google.com/store/apps/developer?id=Zendrift+Games&page=$n" > "zdg00/zdg00_$n.html"
done
