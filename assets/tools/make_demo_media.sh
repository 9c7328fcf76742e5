#!/usr/bin/env bash
# Draws the demo game's pictures and synthesises its sounds. Run by hand when
# the media change; the results are committed under assets/demo.
# Needs: imagemagick, sox with libsox-fmt-all (OGG output), fonts-dejavu.
set -euo pipefail
cd "$(dirname "$0")/../demo"

font=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# A frame background: sky gradient, ground, then the scene's own shapes.
scene() {
  local frame=$1 sky_top=$2 sky_bottom=$3 ground=$4; shift 4
  mkdir -p "Кадры/$frame"
  convert -size 800x600 gradient:"$sky_top"-"$sky_bottom" \
    -fill "$ground" -draw "polygon 0,360 200,330 420,350 620,320 800,345 800,600 0,600" \
    "$@" -quality 85 -strip "Кадры/$frame/фон.jpg"
}

# A dialog box: a dark translucent-looking panel with a thin frame.
dialog() {
  local frame=$1 tint=$2
  convert -size 800x121 gradient:"$tint"-"#0b0b12" \
    -fill none -stroke "#d8c89a" -strokewidth 2 -draw "roundrectangle 3,3 796,117 8,8" \
    -quality 85 -strip "Кадры/$frame/диалог.jpg"
}

tree() { echo "-fill '#1f4d26' -draw 'polygon $1,$2 $(($1-40)),$(($2+110)) $(($1+40)),$(($2+110))' -fill '#4a3020' -draw 'rectangle $(($1-6)),$(($2+110)) $(($1+6)),$(($2+140))'"; }

eval scene "Пролог" "'#f4c98a'" "'#8fb3d9'" "'#6f8f3c'" \
  "-fill '#6b4a2b' -draw 'rectangle 560,220 660,350' -fill '#3a2a1a' -draw 'polygon 550,220 610,165 670,220'" \
  "-stroke '#3a2a1a' -strokewidth 6 -draw 'line 610,250 540,190' -draw 'line 610,250 680,310' -draw 'line 610,250 670,180' -draw 'line 610,250 550,320'" \
  "-stroke none -fill '#c9b27c' -draw 'polygon 380,600 420,600 400,350 395,350'"
eval scene "Воспоминание" "'#3b3552'" "'#a58fb3'" "'#4b3f5c'" \
  "-fill '#f3e7b0' -draw 'circle 400,200 400,150'" "-fill '#2a2238' -draw 'rectangle 330,260 470,360'"
eval scene "Река" "'#9fd0f0'" "'#dff1fb'" "'#5f9a45'" \
  "-fill '#3d7fc4' -draw 'polygon 0,400 800,380 800,470 0,500'" \
  "-fill '#7a5230' -draw 'polygon 520,390 640,390 620,410 540,410'"
eval scene "Брод" "'#86b9d9'" "'#cfe6f2'" "'#5f9a45'" \
  "-fill '#3d7fc4' -draw 'polygon 0,380 800,360 800,480 0,500'" \
  "-fill '#9c9c9c' -draw 'circle 200,430 220,430' -draw 'circle 300,420 318,420' -draw 'circle 400,425 420,425' -draw 'circle 500,415 516,415'"
eval scene "Лес" "'#20352a'" "'#587a5c'" "'#2b3d22'" "$(tree 100 200) $(tree 250 170) $(tree 420 210) $(tree 600 180) $(tree 730 220)"
eval scene "Поляна" "'#d6f0c0'" "'#9fd36f'" "'#78b24a'" \
  "-fill '#f3d34a' -draw 'circle 650,120 650,80'" "-fill '#8a5a2b' -draw 'roundrectangle 360,380 440,430 10,10'"
eval scene "Мельница" "'#f0b27a'" "'#f7dfb4'" "'#7d8f3c'" \
  "-fill '#6b4a2b' -draw 'rectangle 300,150 500,360' -fill '#3a2a1a' -draw 'polygon 280,150 400,70 520,150'" \
  "-fill '#2a1d12' -draw 'rectangle 375,280 425,360'"
eval scene "Жернов" "'#3d3127'" "'#6e5a48'" "'#4a3b2e'" \
  "-fill '#8d8d8d' -draw 'circle 400,300 400,200' -fill '#5d5d5d' -draw 'circle 400,300 400,280'"
eval scene "Клад" "'#3a2c18'" "'#8a6a32'" "'#4e3b20'" \
  "-fill '#7a4a1a' -draw 'rectangle 300,260 500,380' -fill '#d9b13b' -draw 'rectangle 300,250 500,275'" \
  "-fill '#f6dd6a' -draw 'circle 360,250 372,250' -draw 'circle 400,245 412,245' -draw 'circle 440,250 452,250'"
eval scene "Ловушка" "'#101010'" "'#2f2a24'" "'#1c1814'" \
  "-fill '#5a4b3b' -draw 'rectangle 0,0 800,40'" "-fill '#e9d8a6' -draw 'rectangle 380,0 420,40'"
eval scene "Финал" "'#ff9a5a'" "'#ffd9a0'" "'#6f8f3c'" \
  "-fill '#ffef9a' -draw 'circle 400,330 400,270'" "-fill '#4a3020' -draw 'polygon 380,600 420,600 402,360 398,360'"

tints=(Пролог:#3a2a1a Воспоминание:#2a2238 Река:#1d3b5c Брод:#1d3b5c Лес:#14241a Поляна:#2d4a1c
       Мельница:#3a2a1a Жернов:#2b2b2b Клад:#3a2c10 Ловушка:#1a1a1a Финал:#4a2a10)
for entry in "${tints[@]}"; do dialog "${entry%%:*}" "${entry#*:}"; done

# Object pictures.
convert -size 120x90 xc:"#7a5230" -fill "#d8c89a" -draw "rectangle 8,8 112,60" \
  -fill "#3a2a1a" -font "$sans" -pointsize 14 -annotate +18+40 "Мельница →" \
  -fill "#4a3020" -draw "rectangle 55,60 65,90" -quality 85 -strip "Кадры/Пролог/Изображение_0.jpg"
convert -size 70x80 xc:"#2b3d22" -fill "#c0392b" -draw "ellipse 35,30 32,22 180,360" \
  -fill white -draw "circle 25,22 29,22" -draw "circle 45,28 48,28" \
  -fill "#efe4c8" -draw "rectangle 28,30 42,78" -quality 85 -strip "Кадры/Лес/Изображение_0.jpg"
convert -size 160x160 xc:"#7d8f3c" -fill "#8d8d8d" -draw "circle 80,80 80,5" \
  -fill "#5d5d5d" -draw "circle 80,80 80,62" -stroke "#6a6a6a" -strokewidth 3 \
  -draw "line 80,10 80,60" -draw "line 80,100 80,150" -draw "line 10,80 60,80" -draw "line 100,80 150,80" \
  -quality 85 -strip "Кадры/Мельница/Изображение_0.jpg"

# The menu.
mkdir -p меню
convert -size 800x600 gradient:"#2c1e12"-"#0d0906" \
  -fill "#e6c77a" -font "$font" -pointsize 64 -gravity north -annotate +0+120 "Развилка" \
  -fill "#b99b5e" -pointsize 22 -annotate +0+210 "история у старой мельницы" \
  -quality 85 -strip меню/фон.jpg
button() {
  convert -size 200x30 gradient:"#7a5230"-"#3a2410" -fill none -stroke "#e6c77a" -strokewidth 1 \
    -draw "roundrectangle 1,1 198,28 6,6" -stroke none -fill "#f3e2b0" -font "$sans" -pointsize 15 \
    -gravity center -annotate +0+0 "$2" -quality 90 -strip "меню/$1.jpg"
}
button "продолжить" "Продолжить"
button "новая игра" "Новая игра"
button "сохранить" "Сохранить"
button "загрузить" "Загрузить"
button "выход" "Выход"

# Sounds: OGG data under the format's fixed .mp3 names.
mkdir -p звуки
ogg() { sox -q -n -r 22050 -c 1 -C 0 -t ogg "$@"; }
ogg "звуки/фон.mp3" synth 8 pluck C3 pluck E3 pluck G3 pluck C4 remix - fade 0.3 8 0.8 \
  tremolo 0.5 40 gain -6
ogg "звуки/выбор меню.mp3" synth 0.06 sine 880 fade 0 0.06 0.04 gain -8
ogg "звуки/нажатие меню.mp3" synth 0.12 sine 660-990 fade 0 0.12 0.08 gain -6
ogg "звуки/выбор диалога.mp3" synth 0.05 sine 1320 fade 0 0.05 0.03 gain -12
ogg "звуки/нажатие диалога.mp3" synth 0.1 square 440 fade 0 0.1 0.08 gain -14
ogg "Кадры/Пролог/фон.mp3" synth 10 sine A2 sine E3 sine A3 remix - tremolo 0.2 60 fade 1 10 1 gain -10
ogg "Кадры/Мельница/фон.mp3" synth 6 brownnoise tremolo 1.5 80 lowpass 600 fade 0.5 6 0.5 gain -8
ogg "Кадры/Река/звук.mp3" synth 1.2 pinknoise fade 0.05 1.2 1 lowpass 1500 gain -6
ogg "Кадры/Ловушка/звук.mp3" synth 0.6 brownnoise fade 0 0.6 0.5 gain -2
echo "media written"
