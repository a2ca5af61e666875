/*
 * Supplies the Spanish posture advice as three plain strings: an introduction, a long body on
 * eyes, neck, shoulders, back and legs, and a part on the hands. Each function lists its
 * paragraphs in reading order and Lines joins them, so the layout is carried by the entries alone:
 * an empty entry is a blank line, an entry in capitals is a heading, and "*" with a tab starts a
 * bullet. Nothing is cached or shared between calls. All three address the reader informally, as
 * "tú", which new text should keep up.
 */
#include "posture_advice.h"

#include <QStringList>

namespace {

// Puts a line feed between entries and none after the last, so three entries give two breaks, and
// an empty first entry makes the result start with one. A text therefore ends right at its last
// full stop, and a caller that sets two of them one after the other has to add the break itself.
// The separator is a bare LF, unlike the CR LF used for message box texts.
QString Lines(const QStringList& lines) { return lines.join(u'\n'); }

}  // namespace

// Four entries, the first of them empty, so the string opens with a line feed and shows a blank
// line above the text. The other three are one sentence broken at fixed places: the breaks fall
// inside it, and rewording one entry may mean moving words to the next to keep the lines of
// similar length.
QString PostureIntroduction() {
    return Lines({
        QString(),
        QStringLiteral("Como los problemas de salud frente al teclado pueden tener diversas "),
        QStringLiteral("causas, aquí tienes algunos consejos y observaciones sobre el tema de "),
        QStringLiteral("posturas adecuadas que esperamos te sirvan de orientación."),
    });
}

// Opens with the causes of eye trouble, then gives four sections, each set off by a blank line and
// made of a heading, a lead-in sentence and bullets; a last blank line sets off the closing
// warning. Several bullets depend on one another: the neck section says to fit the chair to the
// body before the screen to the eyes, the shoulder section asks for elbows at about 90 degrees,
// and the back section puts the table at elbow height. A change to one of these should be checked
// against the others.
QString PostureAdviceBody() {
    // A comma ends an entry, and so a line of the result; neighbouring quoted pieces within one
    // QStringLiteral are glued together with nothing between them. The space at the end of a piece
    // is thus the only thing separating its last word from the next piece: "lo " and "suficiente."
    // give "lo suficiente.". Long bullets stay one unbroken paragraph, left for the display to
    // wrap.
    return Lines({
        QStringLiteral("Los problemas de Visión tienen diversas causas entre ellas:"),
        QStringLiteral("*\tUna pantalla demasiado cerca o demasiado lejos de los ojos."),
        QStringLiteral("*\tReflejos de ventanas y lámparas sobre el cristal de la pantalla."),
        QStringLiteral("*\tUn brillo o un contraste mal ajustados, o letras demasiado pequeñas."),
        QStringLiteral("*\tMuchas horas seguidas mirando a la misma distancia sin parpadear lo "
                       "suficiente."),
        QString(),
        QStringLiteral("VISIÓN:"),
        QStringLiteral("Unos pocos cambios en el puesto de trabajo evitan casi todas las molestias "
                       "de los ojos:"),
        QStringLiteral("*\tColoca la pantalla a una distancia de entre 50 y 70 centímetros, más o "
                       "menos lo que mide tu brazo extendido."),
        QStringLiteral("*\tEl borde superior de la pantalla debe quedar a la altura de los ojos o "
                       "un poco por debajo, de modo que mires ligeramente hacia abajo."),
        QStringLiteral("*\tPon la pantalla de lado respecto a las ventanas, nunca de frente ni de "
                       "espaldas a ellas, y evita que una lámpara se refleje en ella."),
        QStringLiteral("*\tAjusta el brillo de la pantalla a la luz de la habitación: no debe "
                       "parecer una ventana encendida en un cuarto oscuro."),
        QStringLiteral("*\tCada veinte minutos, mira durante unos segundos algún objeto lejano y "
                       "parpadea varias veces; así descansan los músculos que enfocan."),
        QStringLiteral("*\tSi usas gafas, coméntale a tu óptico que trabajas con el ordenador: "
                       "hay lentes pensadas para esa distancia."),
        QStringLiteral("*\tUsa letras de un tamaño que puedas leer sin acercarte: si tienes que "
                       "inclinarte hacia la pantalla para leer, aumenta el tamaño del texto."),
        QStringLiteral("*\tLa habitación debe estar bien iluminada, con una luz suave que no "
                       "deslumbre; trabajar a oscuras con la pantalla encendida cansa mucho la "
                       "vista."),
        QStringLiteral("*\tSi notas los ojos secos o irritados, parpadea a menudo y descansa; si "
                       "las molestias no desaparecen, consulta a un especialista."),
        QString(),
        QStringLiteral("CUELLO"),
        QStringLiteral("La cabeza pesa entre cuatro y cinco kilos, y el cuello sufre cuando pasa "
                       "horas adelantada o girada hacia un lado:"),
        QStringLiteral("*\tSitúa la pantalla justo delante de ti, no en una esquina de la mesa, "
                       "para no tener que girar la cabeza."),
        QStringLiteral("*\tSi copias textos en papel, usa un atril y colócalo junto a la pantalla, "
                       "a su misma altura y distancia."),
        QStringLiteral("*\tMantén la cabeza erguida, con la barbilla ligeramente recogida y sin "
                       "adelantarla hacia la pantalla."),
        QStringLiteral("*\tNo sujetes el teléfono entre el hombro y la oreja mientras escribes."),
        QStringLiteral("*\tAjusta primero la silla a tu cuerpo y después la pantalla a tus ojos, "
                       "nunca al revés."),
        QStringLiteral("*\tDe vez en cuando, inclina despacio la cabeza hacia cada lado y hacia "
                       "delante, sin forzar, para soltar la tensión."),
        QString(),
        QStringLiteral("HOMBROS"),
        QStringLiteral("Unos hombros tensos o levantados acaban cargando también la espalda y los "
                       "brazos:"),
        QStringLiteral("*\tDeja caer los hombros de forma natural; si notas que se suben hacia las "
                       "orejas, es que el teclado está demasiado alto."),
        QStringLiteral("*\tLos brazos deben colgar relajados junto al cuerpo, con los codos "
                       "doblados en un ángulo de unos 90 grados."),
        QStringLiteral("*\tColoca el teclado y el ratón cerca del cuerpo, para no tener que "
                       "estirar los brazos hacia delante."),
        QStringLiteral("*\tSi tu silla tiene reposabrazos, ajústalos a la altura de los codos o "
                       "retíralos si te obligan a levantar los hombros."),
        QStringLiteral("*\tHaz girar los hombros hacia atrás varias veces cada media hora."),
        QStringLiteral("*\tAl escribir, no encojas los hombros ni pegues los codos al pecho; deja "
                       "que los brazos se muevan con soltura."),
        QString(),
        QStringLiteral("ESPALDA Y PIERNAS"),
        QStringLiteral("Una buena silla bien ajustada es la base de una postura correcta; dedica "
                       "unos minutos a regularla antes de empezar a trabajar:"),
        QStringLiteral("*\tSiéntate al fondo del asiento, con la espalda apoyada en el respaldo; "
                       "la parte baja de la espalda debe quedar bien sujeta."),
        QStringLiteral("*\tAjusta la altura de la silla de modo que los muslos queden "
                       "horizontales y las rodillas a la altura de las caderas o algo más "
                       "bajas."),
        QStringLiteral("*\tApoya los pies enteros en el suelo; si no llegas, usa un reposapiés."),
        QStringLiteral(
            "*\tSi la silla no sujeta bien la zona lumbar, coloca un cojín pequeño o una "
            "toalla enrollada a la altura de la cintura."),
        QStringLiteral("*\tLa mesa debe quedar a la altura de los codos, de modo que el teclado "
                       "esté justo debajo de las manos sin tener que subir ni bajar los brazos."),
        QStringLiteral("*\tDeja un hueco de dos o tres dedos entre el borde del asiento y la parte "
                       "de atrás de las rodillas."),
        QStringLiteral("*\tNo cruces las piernas durante mucho rato: dificulta la circulación y "
                       "tuerce la pelvis."),
        QStringLiteral("*\tDebajo de la mesa debe haber sitio suficiente para mover las piernas "
                       "con libertad."),
        QStringLiteral("*\tEvita girar el tronco para alcanzar objetos alejados: acerca la silla "
                       "o levántate a por ellos."),
        QStringLiteral("*\tLevántate y camina un poco cada hora: ninguna postura, por buena que "
                       "sea, es sana si se mantiene demasiado tiempo."),
        QString(),
        QStringLiteral("Recuerda que las molestias avisan: si un dolor aparece cada vez que "
                       "escribes y no se va con el descanso, no lo dejes pasar y consulta a un "
                       "médico."),
    });
}

// Has the same shape as a section of the body, but begins directly with its heading, without a
// blank line before it. Its six entries give five line breaks. The lead-in takes up two entries,
// so a break falls in the middle of its first sentence, after "es en ", whereas each of the three
// bullets is a single entry.
QString PostureAdviceHand() {
    return Lines({
        QStringLiteral("LA MANO"),
        QStringLiteral("Como la gran mayoría de los trabajos que se hacen en el computador "
                       "involucran el uso del ratón y el teclado, es en "),
        QStringLiteral("las manos y las muñecas donde más se nota una mala postura mantenida "
                       "durante horas. Unos tendones inflamados tardan semanas en curarse, así "
                       "que merece la pena cuidarlos desde el principio:"),
        QStringLiteral("*\tMantén las muñecas rectas, en línea con el antebrazo: no las dobles "
                       "hacia arriba ni las tuerzas hacia los lados al pulsar las teclas."),
        QStringLiteral(
            "*\tNo apoyes las muñecas en el borde de la mesa mientras escribes; deja "
            "que las manos floten sobre el teclado y usa el reposamuñecas solo "
            "para descansar en las pausas. Así se evita aplastar los tendones y los nervios "
            "que pasan por la cara interior de la muñeca."),
        QStringLiteral("*\tPulsa las teclas con suavidad, sin golpearlas, y relaja los dedos "
                       "entre pulsación y pulsación; al terminar, abre y cierra las manos "
                       "varias veces y estira los dedos con calma."),
    });
}
