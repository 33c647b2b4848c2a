; Morvenia 2.5 correspondence database: Golden Dawn attributions of the Tree of Life
; Every [section] is one column. After the section line: the column name, the column's
; gfx, rowx, misc and TreeGfx lines, then rows Elem01 to Elem32 in this order (elements
; 1-10 the spheres Kether to Malkuth, 11-32 the paths Aleph to Tau). A row is
; key, '=', item text, '=', picture reference; an element without an item has the key and '='
; only. Rows are found by position: keep every section's lines in this shape, and keep
; the sixth character of every line before Elem01 of the first section other than '1'.
; Texts with pictures begin with blanks so the text stands right of the pictures.
; The colour-scale columns show a swatch of all four scales of the element: two elements
; with the same colour in one scale are told apart by the swatch.
; In the column of the letter names written in Hebrew the picture is the question; its
; text is one blank, since an empty text would also hide the panel's title line.

[Sephiroth]
Column=Sephiroth
0001gfx=3
0001rowx=10
0001misc=
0001TreeGfx=
Elem01=Kether
Elem02=Chokmah
Elem03=Binah
Elem04=Chesed
Elem05=Geburah
Elem06=Tiphareth
Elem07=Netzach
Elem08=Hod
Elem09=Yesod
Elem10=Malkuth
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[Meaning of the Sephiroth]
Column=Meaning of the Sephiroth
0002gfx=3
0002rowx=10
0002misc=
0002TreeGfx=
Elem01=Crown
Elem02=Wisdom
Elem03=Understanding
Elem04=Mercy
Elem05=Severity
Elem06=Beauty
Elem07=Victory
Elem08=Splendour
Elem09=Foundation
Elem10=Kingdom
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[Hebrew Letters]
Column=Hebrew Letters
0003gfx=1
0003rowx=22
0003misc=
0003TreeGfx=
Elem01=
Elem02=
Elem03=
Elem04=
Elem05=
Elem06=
Elem07=
Elem08=
Elem09=
Elem10=
Elem11=            Aleph=heb:1
Elem12=            Beth=heb:2
Elem13=            Gimel=heb:3
Elem14=            Daleth=heb:4
Elem15=            Heh=heb:5
Elem16=            Vav=heb:6
Elem17=            Zain=heb:7
Elem18=            Cheth=heb:8
Elem19=            Teth=heb:9
Elem20=            Yod=heb:10
Elem21=                     Kaph=heb:11+23
Elem22=            Lamed=heb:12
Elem23=                     Mem=heb:13+24
Elem24=                     Nun=heb:14+25
Elem25=            Samekh=heb:15
Elem26=            Ayin=heb:16
Elem27=                     Peh=heb:17+26
Elem28=                     Tzaddi=heb:18+27
Elem29=            Qoph=heb:19
Elem30=            Resh=heb:20
Elem31=            Shin=heb:21
Elem32=            Tau=heb:22

[Meaning of the Letters]
Column=Meaning of the Letters
0004gfx=
0004rowx=22
0004misc=
0004TreeGfx=
Elem01=
Elem02=
Elem03=
Elem04=
Elem05=
Elem06=
Elem07=
Elem08=
Elem09=
Elem10=
Elem11=Ox
Elem12=House
Elem13=Camel
Elem14=Door
Elem15=Window
Elem16=Nail
Elem17=Sword
Elem18=Fence
Elem19=Serpent
Elem20=Hand
Elem21=Palm of the hand
Elem22=Ox-goad
Elem23=Water
Elem24=Fish
Elem25=Prop
Elem26=Eye
Elem27=Mouth
Elem28=Fish-hook
Elem29=Back of the head
Elem30=Head
Elem31=Tooth
Elem32=Cross (mark)

[Numerical Values]
Column=Numerical Values
0005gfx=1
0005rowx=22
0005misc=
0005TreeGfx=
Elem01=
Elem02=
Elem03=
Elem04=
Elem05=
Elem06=
Elem07=
Elem08=
Elem09=
Elem10=
Elem11=1
Elem12=2
Elem13=3
Elem14=4
Elem15=5
Elem16=6
Elem17=7
Elem18=8
Elem19=9
Elem20=10
Elem21=20 (final 500)
Elem22=30
Elem23=40 (final 600)
Elem24=50 (final 700)
Elem25=60
Elem26=70
Elem27=80 (final 800)
Elem28=90 (final 900)
Elem29=100
Elem30=200
Elem31=300
Elem32=400

[Letter Names in Hebrew]
Column=Letter Names in Hebrew
0006gfx=1
0006rowx=22
0006misc=
0006TreeGfx=
Elem01=
Elem02=
Elem03=
Elem04=
Elem05=
Elem06=
Elem07=
Elem08=
Elem09=
Elem10=
Elem11= =hebw:11
Elem12= =hebw:12
Elem13= =hebw:13
Elem14= =hebw:14
Elem15= =hebw:15
Elem16= =hebw:16
Elem17= =hebw:17
Elem18= =hebw:18
Elem19= =hebw:19
Elem20= =hebw:20
Elem21= =hebw:21
Elem22= =hebw:22
Elem23= =hebw:23
Elem24= =hebw:24
Elem25= =hebw:25
Elem26= =hebw:26
Elem27= =hebw:27
Elem28= =hebw:28
Elem29= =hebw:29
Elem30= =hebw:30
Elem31= =hebw:31
Elem32= =hebw:32

[Astrology of the Paths]
Column=Astrology of the Paths
0007gfx=1
0007rowx=22
0007misc=
0007TreeGfx=
Elem01=
Elem02=
Elem03=
Elem04=
Elem05=
Elem06=
Elem07=
Elem08=
Elem09=
Elem10=
Elem11=            Air=astro:22
Elem12=            Mercury=astro:18
Elem13=            Moon=astro:19
Elem14=            Venus=astro:17
Elem15=            Aries=astro:1
Elem16=            Taurus=astro:2
Elem17=            Gemini=astro:3
Elem18=            Cancer=astro:4
Elem19=            Leo=astro:5
Elem20=            Virgo=astro:6
Elem21=            Jupiter=astro:14
Elem22=            Libra=astro:7
Elem23=            Water=astro:21
Elem24=            Scorpio=astro:8
Elem25=            Sagittarius=astro:9
Elem26=            Capricorn=astro:10
Elem27=            Mars=astro:15
Elem28=            Aquarius=astro:11
Elem29=            Pisces=astro:12
Elem30=            Sun=astro:16
Elem31=                     Fire=astro:20+24
Elem32=            Saturn=astro:13

[Elements of the Paths]
Column=Elements of the Paths
0008gfx=1
0008rowx=16
0008misc=
0008TreeGfx=
Elem01=
Elem02=
Elem03=
Elem04=
Elem05=
Elem06=
Elem07=
Elem08=
Elem09=
Elem10=
Elem11=            Air=astro:22
Elem12=
Elem13=
Elem14=
Elem15=            Fire=astro:20
Elem16=            Earth=astro:23
Elem17=            Air=astro:22
Elem18=            Water=astro:21
Elem19=            Fire=astro:20
Elem20=            Earth=astro:23
Elem21=
Elem22=            Air=astro:22
Elem23=            Water=astro:21
Elem24=            Water=astro:21
Elem25=            Fire=astro:20
Elem26=            Earth=astro:23
Elem27=
Elem28=            Air=astro:22
Elem29=            Water=astro:21
Elem30=
Elem31=            Fire=astro:20
Elem32=            Earth=astro:23

[Planetary Spheres]
Column=Planetary Spheres
0009gfx=3
0009rowx=10
0009misc=planet
0009TreeGfx=mono misc
Elem01=            Primum Mobile=astro:25
Elem02=            Zodiac=astro:26
Elem03=            Saturn=astro:13
Elem04=            Jupiter=astro:14
Elem05=            Mars=astro:15
Elem06=            Sun=astro:16
Elem07=            Venus=astro:17
Elem08=            Mercury=astro:18
Elem09=            Moon=astro:19
Elem10=            Elements=astro:27
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[Tarot]
Column=Tarot
0010gfx=2
0010rowx=32
0010misc=pip
0010TreeGfx=mono misc
Elem01=The Aces
Elem02=The Twos
Elem03=The Threes
Elem04=The Fours
Elem05=The Fives
Elem06=The Sixes
Elem07=The Sevens
Elem08=The Eights
Elem09=The Nines
Elem10=The Tens
Elem11=The Fool
Elem12=The Magician
Elem13=The High Priestess
Elem14=The Empress
Elem15=The Emperor
Elem16=The Hierophant
Elem17=The Lovers
Elem18=The Chariot
Elem19=Strength
Elem20=The Hermit
Elem21=Wheel of Fortune
Elem22=Justice
Elem23=The Hanged Man
Elem24=Death
Elem25=Temperance
Elem26=The Devil
Elem27=The Tower
Elem28=The Star
Elem29=The Moon
Elem30=The Sun
Elem31=Judgement
Elem32=The Universe

[Divine Names]
Column=Divine Names
0011gfx=3
0011rowx=10
0011misc=
0011TreeGfx=
Elem01=                          Eheieh=hebw:1
Elem02=                          Yah=hebw:2
Elem03=                          YHVH Elohim=hebw:3
Elem04=                          El=hebw:4
Elem05=                          Elohim Gibor=hebw:5
Elem06=                          YHVH Eloah va-Daath=hebw:6
Elem07=                          YHVH Tzabaoth=hebw:7
Elem08=                          Elohim Tzabaoth=hebw:8
Elem09=                          Shaddai El Chai=hebw:9
Elem10=                          Adonai ha-Aretz=hebw:10
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[Archangels]
Column=Archangels
0012gfx=3
0012rowx=10
0012misc=
0012TreeGfx=
Elem01=Metatron
Elem02=Ratziel
Elem03=Tzaphqiel
Elem04=Tzadqiel
Elem05=Khamael
Elem06=Raphael
Elem07=Haniel
Elem08=Michael
Elem09=Gabriel
Elem10=Sandalphon
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[Angelic Choirs]
Column=Angelic Choirs
0013gfx=3
0013rowx=10
0013misc=
0013TreeGfx=
Elem01=Chayoth ha-Qadesh
Elem02=Auphanim
Elem03=Aralim
Elem04=Chashmalim
Elem05=Seraphim
Elem06=Malakim
Elem07=Elohim
Elem08=Beni Elohim
Elem09=Kerubim
Elem10=Ashim
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[King Scale (Atziluth)]
Column=King Scale (Atziluth)
0014gfx=
0014rowx=32
0014misc=
0014TreeGfx=mono
Elem01=                   Brilliance=assiah:1
Elem02=                   Pure soft blue=assiah:2
Elem03=                   Crimson=assiah:3
Elem04=                   Deep violet=assiah:4
Elem05=                   Orange=assiah:5
Elem06=                   Clear rose pink=assiah:6
Elem07=                   Amber=assiah:7
Elem08=                   Violet purple=assiah:8
Elem09=                   Indigo=assiah:9
Elem10=                   Yellow=assiah:10
Elem11=                   Bright pale yellow=assiah:11
Elem12=                   Yellow=assiah:12
Elem13=                   Blue=assiah:13
Elem14=                   Emerald green=assiah:14
Elem15=                   Scarlet=assiah:15
Elem16=                   Red orange=assiah:16
Elem17=                   Orange=assiah:17
Elem18=                   Amber=assiah:18
Elem19=                   Greenish yellow=assiah:19
Elem20=                   Yellowish green=assiah:20
Elem21=                   Violet=assiah:21
Elem22=                   Emerald green=assiah:22
Elem23=                   Deep blue=assiah:23
Elem24=                   Green blue=assiah:24
Elem25=                   Blue=assiah:25
Elem26=                   Indigo=assiah:26
Elem27=                   Scarlet=assiah:27
Elem28=                   Violet=assiah:28
Elem29=                   Crimson (ultra violet)=assiah:29
Elem30=                   Orange=assiah:30
Elem31=                   Glowing orange scarlet=assiah:31
Elem32=                   Indigo=assiah:32

[Queen Scale (Briah)]
Column=Queen Scale (Briah)
0015gfx=
0015rowx=32
0015misc=
0015TreeGfx=mono
Elem01=                   White brilliance=assiah:1
Elem02=                   Grey=assiah:2
Elem03=                   Black=assiah:3
Elem04=                   Blue=assiah:4
Elem05=                   Scarlet red=assiah:5
Elem06=                   Yellow (gold)=assiah:6
Elem07=                   Emerald=assiah:7
Elem08=                   Orange=assiah:8
Elem09=                   Violet=assiah:9
Elem10=                   Citrine/olive/russet/black=assiah:10
Elem11=                   Sky blue=assiah:11
Elem12=                   Purple=assiah:12
Elem13=                   Silver=assiah:13
Elem14=                   Sky blue=assiah:14
Elem15=                   Red=assiah:15
Elem16=                   Deep indigo=assiah:16
Elem17=                   Pale mauve=assiah:17
Elem18=                   Maroon=assiah:18
Elem19=                   Deep purple=assiah:19
Elem20=                   Slate grey=assiah:20
Elem21=                   Blue=assiah:21
Elem22=                   Blue=assiah:22
Elem23=                   Sea green=assiah:23
Elem24=                   Dull brown=assiah:24
Elem25=                   Yellow=assiah:25
Elem26=                   Black=assiah:26
Elem27=                   Red=assiah:27
Elem28=                   Sky blue=assiah:28
Elem29=                   Buff, flecked silver-white=assiah:29
Elem30=                   Gold yellow=assiah:30
Elem31=                   Vermilion=assiah:31
Elem32=                   Black=assiah:32

[Prince Scale (Yetzirah)]
Column=Prince Scale (Yetzirah)
0016gfx=
0016rowx=32
0016misc=
0016TreeGfx=mono
Elem01=                   White brilliance=assiah:1
Elem02=                   Blue pearl grey=assiah:2
Elem03=                   Dark brown=assiah:3
Elem04=                   Deep purple=assiah:4
Elem05=                   Bright scarlet=assiah:5
Elem06=                   Rich salmon=assiah:6
Elem07=                   Bright yellow green=assiah:7
Elem08=                   Red-russet=assiah:8
Elem09=                   Very dark purple=assiah:9
Elem10=                   Quartered, flecked gold=assiah:10
Elem11=                   Blue emerald green=assiah:11
Elem12=                   Grey=assiah:12
Elem13=                   Cold pale blue=assiah:13
Elem14=                   Early spring green=assiah:14
Elem15=                   Brilliant flame=assiah:15
Elem16=                   Deep warm olive=assiah:16
Elem17=                   New yellow leather=assiah:17
Elem18=                   Rich bright russet=assiah:18
Elem19=                   Grey=assiah:19
Elem20=                   Green grey=assiah:20
Elem21=                   Rich purple=assiah:21
Elem22=                   Deep blue-green=assiah:22
Elem23=                   Deep olive-green=assiah:23
Elem24=                   Very dark brown=assiah:24
Elem25=                   Green=assiah:25
Elem26=                   Blue black=assiah:26
Elem27=                   Venetian red=assiah:27
Elem28=                   Bluish mauve=assiah:28
Elem29=                   Translucent pinkish brown=assiah:29
Elem30=                   Rich amber=assiah:30
Elem31=                   Scarlet, flecked gold=assiah:31
Elem32=                   Blue black=assiah:32

[Princess Scale (Assiah)]
Column=Princess Scale (Assiah)
0017gfx=
0017rowx=32
0017misc=
0017TreeGfx=mono
Elem01=                   White, flecked gold=assiah:1
Elem02=                   White, flecked red/blue/yellow=assiah:2
Elem03=                   Grey, flecked pink=assiah:3
Elem04=                   Deep azure, flecked yellow=assiah:4
Elem05=                   Red, flecked black=assiah:5
Elem06=                   Gold amber=assiah:6
Elem07=                   Olive, flecked gold=assiah:7
Elem08=                   Yellow-brown, flecked white=assiah:8
Elem09=                   Citrine, flecked azure=assiah:9
Elem10=                   Black, rayed yellow=assiah:10
Elem11=                   Emerald, flecked gold=assiah:11
Elem12=                   Indigo, rayed violet=assiah:12
Elem13=                   Silver, rayed sky blue=assiah:13
Elem14=                   Cerise, rayed pale green=assiah:14
Elem15=                   Glowing red=assiah:15
Elem16=                   Rich brown=assiah:16
Elem17=                   Reddish grey, to mauve=assiah:17
Elem18=                   Dark greenish brown=assiah:18
Elem19=                   Reddish amber=assiah:19
Elem20=                   Plum=assiah:20
Elem21=                   Bright blue, rayed yellow=assiah:21
Elem22=                   Pale green=assiah:22
Elem23=                   White, flecked purple=assiah:23
Elem24=                   Livid indigo brown=assiah:24
Elem25=                   Dark vivid blue=assiah:25
Elem26=                   Cold dark grey, near black=assiah:26
Elem27=                   Red, rayed azure or emerald=assiah:27
Elem28=                   White, tinged purple=assiah:28
Elem29=                   Stone colour=assiah:29
Elem30=                   Amber, rayed red=assiah:30
Elem31=                   Vermilion, crimson/emerald=assiah:31
Elem32=                   Black, rayed blue=assiah:32

[32 Paths of Wisdom]
Column=32 Paths of Wisdom
0018gfx=
0018rowx=32
0018misc=
0018TreeGfx=
Elem01=Admirable or Hidden
Elem02=Illuminating
Elem03=Sanctifying
Elem04=Cohesive or Receptacular
Elem05=Radical
Elem06=Mediating Influence
Elem07=Occult
Elem08=Absolute or Perfect
Elem09=Pure
Elem10=Resplendent
Elem11=Scintillating
Elem12=Transparency
Elem13=Uniting
Elem14=Illuminating
Elem15=Constituting
Elem16=Triumphal or Eternal
Elem17=Disposing
Elem18=House of Influence
Elem19=Activities of ||Spiritual Beings
Elem20=Will
Elem21=Conciliation and Reward
Elem22=Faithful
Elem23=Stable
Elem24=Imaginative
Elem25=Probation (Tentative)
Elem26=Renovating
Elem27=Exciting
Elem28=Natural
Elem29=Corporeal
Elem30=Collecting
Elem31=Perpetual
Elem32=Administrative

[Golden Dawn Grades]
Column=Golden Dawn Grades
0019gfx=3
0019rowx=10
0019misc=
0019TreeGfx=
Elem01=Ipsissimus (10\=1)
Elem02=Magus (9\=2)
Elem03=Magister Templi (8\=3)
Elem04=Adeptus Exemptus (7\=4)
Elem05=Adeptus Major (6\=5)
Elem06=Adeptus Minor (5\=6)
Elem07=Philosophus (4\=7)
Elem08=Practicus (3\=8)
Elem09=Theoricus (2\=9)
Elem10=Zelator (1\=10)
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=

[Spiritual Experience]
Column=Spiritual Experience
0020gfx=3
0020rowx=10
0020misc=
0020TreeGfx=
Elem01=Union with God
Elem02=Vision of God face to face
Elem03=Vision of Sorrow
Elem04=Vision of Love
Elem05=Vision of Power
Elem06=Vision of Harmony of Things
Elem07=Vision of Beauty Triumphant
Elem08=Vision of Splendour
Elem09=Machinery of the Universe
Elem10=Vision of the Guardian Angel
Elem11=
Elem12=
Elem13=
Elem14=
Elem15=
Elem16=
Elem17=
Elem18=
Elem19=
Elem20=
Elem21=
Elem22=
Elem23=
Elem24=
Elem25=
Elem26=
Elem27=
Elem28=
Elem29=
Elem30=
Elem31=
Elem32=
